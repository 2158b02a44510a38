// The benchmark record: identity, sampling plan, results and derived figures.
#include "zorvik/benchmark_info.h"

#include <utility>

#include "model/record_access.h"

namespace zorvik {

struct BenchmarkInfo::Impl {
  std::string groupName;
  std::string testName;
  model::Plan plan;
  model::Results results;
  std::shared_ptr<Factory> factory;
};

namespace {

std::string MemberName(const std::string& familyName, const std::vector<std::int64_t>& arguments,
                       const std::vector<std::string>& argumentNames) {
  std::string name = familyName;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    name += '/';
    if (i < argumentNames.size() && !argumentNames[i].empty()) {
      name += argumentNames[i] + ':';
    }
    name += std::to_string(arguments[i]);
  }
  return name;
}

}  // namespace

BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& testName,
                             std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory)
    : pImpl(new Impl{groupName,
                     testName,
                     {samples, ops, {}, {}, {}, std::nullopt, std::nullopt},
                     {},
                     std::move(factory)}) {
  model::ResetResults(*this);
}

BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& familyName,
                             std::int64_t argument, std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory)
    : BenchmarkInfo(groupName, familyName, std::vector<std::int64_t>{argument}, {}, samples, ops,
                    std::move(factory)) {}

BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& familyName,
                             const std::vector<std::int64_t>& arguments,
                             const std::vector<std::string>& argumentNames, std::uint64_t samples,
                             std::uint64_t ops, std::shared_ptr<Factory> factory)
    : pImpl(
          new Impl{groupName,
                   MemberName(familyName, arguments, argumentNames),
                   {samples, ops, arguments, argumentNames, familyName, std::nullopt, std::nullopt},
                   {},
                   std::move(factory)}) {
  model::ResetResults(*this);
}

BenchmarkInfo::~BenchmarkInfo() = default;

std::string BenchmarkInfo::get() const {
  const std::uint64_t samples = pImpl->results.samples;
  std::string text = getShort();
  if (samples == 0) {
    text += " -- Auto Run, ";
  } else {
    text += " -- ";
    text += std::to_string(samples);
    text += samples == 1 ? " run, " : " samples, ";
  }
  text += std::to_string(pImpl->results.ops);
  text += pImpl->results.ops == 1 ? " operation per run." : " ops per run.";
  return text;
}

std::string BenchmarkInfo::getShort() const { return pImpl->groupName + "." + pImpl->testName; }

std::string BenchmarkInfo::getGroupName() const { return pImpl->groupName; }

std::string BenchmarkInfo::getTestName() const { return pImpl->testName; }

std::optional<std::int64_t> BenchmarkInfo::getArgument() const {
  const std::vector<std::int64_t>& arguments = pImpl->plan.arguments;
  return arguments.empty() ? std::nullopt : std::optional<std::int64_t>(arguments.front());
}

std::string BenchmarkInfo::getFamilyName() const { return pImpl->plan.familyName; }

const std::vector<std::int64_t>& BenchmarkInfo::getArguments() const {
  return pImpl->plan.arguments;
}

const std::vector<std::string>& BenchmarkInfo::getArgumentNames() const {
  return pImpl->plan.argumentNames;
}

std::uint64_t BenchmarkInfo::getSamples() const { return pImpl->results.samples; }

std::uint64_t BenchmarkInfo::getOps() const { return pImpl->results.ops; }

std::uint64_t BenchmarkInfo::getBaselineUnit() const { return pImpl->results.baselineUnit; }

std::uint64_t BenchmarkInfo::getRunTime() const { return pImpl->results.best; }

std::uint64_t BenchmarkInfo::getTotalRunTime() const { return pImpl->results.total; }

std::shared_ptr<Factory> BenchmarkInfo::getFactory() const { return pImpl->factory; }

// Plain IEEE divisions: 0 ops gives infinity, or NaN with a best time of 0.
double BenchmarkInfo::getUsPerOp() const {
  return static_cast<double>(pImpl->results.best) / static_cast<double>(pImpl->results.ops);
}

// One million divided by the time per call, not ops * 1e6 / runTime, whose
// last bits can differ.
double BenchmarkInfo::getOpsPerSecond() const { return 1000000.0 / getUsPerOp(); }

EntryState BenchmarkInfo::getState() const { return pImpl->results.state; }

std::string BenchmarkInfo::getFailure() const { return pImpl->results.failure; }

const std::vector<std::uint64_t>& BenchmarkInfo::getSampleTimes() const {
  return pImpl->results.sampleTimes;
}

std::optional<double> BenchmarkInfo::getBaselineRatio() const {
  return pImpl->results.baselineRatio;
}

std::optional<double> BenchmarkInfo::getPerCallRatio() const { return pImpl->results.perCallRatio; }

std::optional<std::pair<double, double>> BenchmarkInfo::getPerCallRatioInterval() const {
  return pImpl->results.perCallRatioInterval;
}

std::optional<double> BenchmarkInfo::getMedianRatio() const { return pImpl->results.medianRatio; }

std::optional<std::pair<double, double>> BenchmarkInfo::getMedianRatioInterval() const {
  return pImpl->results.medianRatioInterval;
}

double BenchmarkInfo::getMedianRatioConfidence() const {
  return pImpl->results.medianRatioConfidence;
}

void BenchmarkInfo::incrementSamples() { ++pImpl->results.samples; }

void BenchmarkInfo::incrementTotalRunTime(std::uint64_t t) { pImpl->results.total += t; }

void BenchmarkInfo::setBaselineUnit(std::uint64_t u) { pImpl->results.baselineUnit = u; }

void BenchmarkInfo::setRunTime(std::uint64_t t) {
  if (t < pImpl->results.best) {
    pImpl->results.best = t;
  }
}

namespace detail {

const model::Plan& RecordAccess::PlanOf(const BenchmarkInfo& info) { return info.pImpl->plan; }

model::Plan& RecordAccess::PlanOf(BenchmarkInfo& info) { return info.pImpl->plan; }

model::Results& RecordAccess::ResultsOf(BenchmarkInfo& info) { return info.pImpl->results; }

const model::Results& RecordAccess::ResultsOf(const BenchmarkInfo& info) {
  return info.pImpl->results;
}

}  // namespace detail

namespace model {

void ResetResults(BenchmarkInfo& info) {
  Results& results = ResultsOf(info);
  results = Results{};
  results.samples = PlanOf(info).samples;
  results.ops = PlanOf(info).ops;
}

}  // namespace model

}  // namespace zorvik
