// The benchmark record: identity, sampling plan, results and derived figures.
#include "zorvik/benchmark_info.h"

#include <limits>
#include <utility>

namespace zorvik {

struct BenchmarkInfo::Impl {
  std::string groupName;
  std::string testName;
  std::uint64_t samples;
  std::uint64_t ops;
  std::uint64_t baselineUnit;
  std::uint64_t runTime;
  std::uint64_t totalRunTime;
  std::shared_ptr<Factory> factory;
};

BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& testName,
                             std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory)
    : pImpl(new Impl{groupName, testName, samples, ops, 1,
                     std::numeric_limits<std::uint64_t>::max(), 0, std::move(factory)}) {}

BenchmarkInfo::~BenchmarkInfo() = default;

std::string BenchmarkInfo::get() const {
  std::string text = getShort();
  if (pImpl->samples == 0) {
    text += " -- Auto Run, ";
  } else {
    text += " -- ";
    text += std::to_string(pImpl->samples);
    text += pImpl->samples == 1 ? " run, " : " samples, ";
  }
  text += std::to_string(pImpl->ops);
  text += pImpl->ops == 1 ? " operation per run." : " ops per run.";
  return text;
}

std::string BenchmarkInfo::getShort() const { return pImpl->groupName + "." + pImpl->testName; }

std::string BenchmarkInfo::getGroupName() const { return pImpl->groupName; }

std::string BenchmarkInfo::getTestName() const { return pImpl->testName; }

std::uint64_t BenchmarkInfo::getSamples() const { return pImpl->samples; }

std::uint64_t BenchmarkInfo::getOps() const { return pImpl->ops; }

std::uint64_t BenchmarkInfo::getBaselineUnit() const { return pImpl->baselineUnit; }

std::uint64_t BenchmarkInfo::getRunTime() const { return pImpl->runTime; }

std::uint64_t BenchmarkInfo::getTotalRunTime() const { return pImpl->totalRunTime; }

std::shared_ptr<Factory> BenchmarkInfo::getFactory() const { return pImpl->factory; }

// Plain IEEE divisions: 0 ops gives infinity, or NaN with a best time of 0.
double BenchmarkInfo::getUsPerOp() const {
  return static_cast<double>(pImpl->runTime) / static_cast<double>(pImpl->ops);
}

// One million divided by the time per call, not ops * 1e6 / runTime, whose
// last bits can differ.
double BenchmarkInfo::getOpsPerSecond() const { return 1000000.0 / getUsPerOp(); }

void BenchmarkInfo::incrementSamples() { ++pImpl->samples; }

void BenchmarkInfo::incrementTotalRunTime(std::uint64_t t) { pImpl->totalRunTime += t; }

void BenchmarkInfo::setBaselineUnit(std::uint64_t u) { pImpl->baselineUnit = u; }

void BenchmarkInfo::setRunTime(std::uint64_t t) {
  if (t < pImpl->runTime) {
    pImpl->runTime = t;
  }
}

}  // namespace zorvik
