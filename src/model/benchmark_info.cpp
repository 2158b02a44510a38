// The benchmark record: identity, sampling plan, latest result and derived figures.
#include "zorvik/benchmark_info.h"

#include <limits>
#include <mutex>
#include <utility>

#include "model/record_access.h"

namespace zorvik {

namespace {

// The latest result, shared with the run that made it, with the microsecond
// figures that the getters show: derived from its samples, then moved only by
// the setters.
struct Snapshot {
  // Shared and const, so a setter may not write through it; EditResult swaps in a changed copy.
  std::shared_ptr<const model::EntryResult> result;
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t total = 0;
};

// `result` must not be null. Both figures are read from it before the move empties it.
std::shared_ptr<const Snapshot> SnapshotOf(std::shared_ptr<const model::EntryResult> result) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->best = model::BestMicroseconds(*result);
  snapshot->total = model::TotalMicroseconds(*result);
  snapshot->result = std::move(result);
  return snapshot;
}

// A setter's change to the result itself, on a copy of it.
template <class Edit>
void EditResult(Snapshot& snapshot, Edit edit) {
  // The run may still hold the old result, so it keeps its values and only this snapshot sees the
  // edit.
  auto copy = std::make_shared<model::EntryResult>(*snapshot.result);
  edit(*copy);
  snapshot.result = std::move(copy);
}

}  // namespace

// An aggregate that the constructors fill by position, so a field added or moved here has to be
// matched in each of their initializer lists.
struct BenchmarkInfo::Impl {
  std::string groupName;
  std::string testName;
  // Not covered by the mutex: NameAlone and WithTimeUnit write to it directly, so they belong
  // before other threads read the record.
  model::Plan plan;
  std::shared_ptr<Factory> factory;
  // Guards only the pointer: a snapshot never changes once published, and a
  // setter publishes a changed copy.
  mutable std::mutex mutex;
  // Null until the first result is published, and the getters dereference it unchecked, which is
  // why the constructors end with ResetResults.
  std::shared_ptr<const Snapshot> latest;

  // Returns a shared pointer, so the caller's snapshot stays alive and unchanged even if another
  // is published meanwhile.
  [[nodiscard]] std::shared_ptr<const Snapshot> Latest() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return latest;
  }
  void Replace(std::shared_ptr<const Snapshot> snapshot) {
    const std::lock_guard<std::mutex> lock(mutex);
    latest.swap(snapshot);
  }  // the old snapshot is freed outside the lock
  template <class Edit>
  void Change(Edit change) {
    // Held over the copy and the edit, so that two setters at once cannot lose each other's
    // change. `change` must not call Latest or Replace, which would lock the same mutex again.
    const std::lock_guard<std::mutex> lock(mutex);
    auto copy = std::make_shared<Snapshot>(*latest);
    change(*copy);
    latest = std::move(copy);
  }
};

namespace {

// Arguments 8 and 64 of "Sort" with the names "n" and "" give "Sort/n:8/64". The list of names may
// be shorter than the arguments; those without a name show the value alone.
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

// The plan's last 0 means that no threads were declared; getThreads reports it as 1.
BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& testName,
                             std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory)
    : pImpl(new Impl{groupName,
                     testName,
                     {samples, ops, {}, {}, {}, std::nullopt, std::nullopt, 0},
                     std::move(factory),
                     {},
                     {}}) {
  model::ResetResults(*this);
}

// The thread count becomes part of the test name, as in "Copy/threads:4". The family name stays
// empty, so the entry is no family member.
BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& testName,
                             std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory, int threads)
    : pImpl(new Impl{groupName,
                     testName + "/threads:" + std::to_string(threads),
                     {samples, ops, {}, {}, {}, std::nullopt, std::nullopt, threads},
                     std::move(factory),
                     {},
                     {}}) {
  model::ResetResults(*this);
}

// A family with one unnamed argument: 8 gives "Sort/8". The constructor it delegates to also
// resets the results.
BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& familyName,
                             std::int64_t argument, std::uint64_t samples, std::uint64_t ops,
                             std::shared_ptr<Factory> factory)
    : BenchmarkInfo(groupName, familyName, std::vector<std::int64_t>{argument}, {}, samples, ops,
                    std::move(factory)) {}

BenchmarkInfo::BenchmarkInfo(const std::string& groupName, const std::string& familyName,
                             const std::vector<std::int64_t>& arguments,
                             const std::vector<std::string>& argumentNames, std::uint64_t samples,
                             std::uint64_t ops, std::shared_ptr<Factory> factory)
    : pImpl(new Impl{
          groupName,
          MemberName(familyName, arguments, argumentNames),
          {samples, ops, arguments, argumentNames, familyName, std::nullopt, std::nullopt, 0},
          std::move(factory),
          {},
          {}}) {
  model::ResetResults(*this);
}

BenchmarkInfo::~BenchmarkInfo() = default;

std::string BenchmarkInfo::get() const {
  // The temporary snapshot lives to the end of the whole expression, so the result passed by
  // reference outlasts the call.
  return model::Description(getShort(), *pImpl->Latest()->result);
}

std::string BenchmarkInfo::getShort() const {
  return pImpl->plan.nameAlone ? pImpl->testName : pImpl->groupName + "." + pImpl->testName;
}

std::string BenchmarkInfo::getGroupName() const { return pImpl->groupName; }

std::string BenchmarkInfo::getTestName() const { return pImpl->testName; }

std::optional<std::int64_t> BenchmarkInfo::getArgument() const {
  const std::vector<std::int64_t>& arguments = pImpl->plan.arguments;
  // The first argument only, for a family of several too; empty outside a family.
  return arguments.empty() ? std::nullopt : std::optional<std::int64_t>(arguments.front());
}

std::string BenchmarkInfo::getFamilyName() const { return pImpl->plan.familyName; }

// A reference into the record's plan, valid only as long as the record is.
const std::vector<std::int64_t>& BenchmarkInfo::getArguments() const {
  return pImpl->plan.arguments;
}

const std::vector<std::string>& BenchmarkInfo::getArgumentNames() const {
  return pImpl->plan.argumentNames;
}

int BenchmarkInfo::getThreads() const { return pImpl->plan.threads > 0 ? pImpl->plan.threads : 1; }

// Each getter fetches the latest snapshot for itself, so two calls in a row may read different
// results if one is published in between.
std::uint64_t BenchmarkInfo::getSamples() const { return pImpl->Latest()->result->samples; }

std::uint64_t BenchmarkInfo::getOps() const { return pImpl->Latest()->result->callsPerSample; }

std::uint64_t BenchmarkInfo::getBaselineUnit() const {
  return pImpl->Latest()->result->baselineUnit;
}

std::uint64_t BenchmarkInfo::getRunTime() const { return pImpl->Latest()->best; }

std::uint64_t BenchmarkInfo::getTotalRunTime() const { return pImpl->Latest()->total; }

std::shared_ptr<Factory> BenchmarkInfo::getFactory() const { return pImpl->factory; }

// Plain IEEE divisions: 0 ops gives infinity, or NaN with a best time of 0.
double BenchmarkInfo::getUsPerOp() const {
  // One snapshot for both numbers, so that the time and the calls belong to the same result.
  const std::shared_ptr<const Snapshot> latest = pImpl->Latest();
  return static_cast<double>(latest->best) / static_cast<double>(latest->result->callsPerSample);
}

// One million divided by the time per call, not ops * 1e6 / runTime, whose
// last bits can differ; times the threads, whose calls all count.
double BenchmarkInfo::getOpsPerSecond() const {
  // A best time of 500 microseconds for 1000 calls is 0.5 per call; on 4 threads that makes 4 *
  // 1000000 / 0.5 = 8000000 calls a second.
  return static_cast<double>(getThreads()) * 1000000.0 / getUsPerOp();
}

EntryState BenchmarkInfo::getState() const { return pImpl->Latest()->result->state; }

std::string BenchmarkInfo::getFailure() const { return pImpl->Latest()->result->failure; }

std::vector<std::uint64_t> BenchmarkInfo::getSampleTimes() const {
  // Worked out from the result's samples, so setRunTime and incrementTotalRunTime do not show
  // here.
  return model::SampleMicroseconds(*pImpl->Latest()->result);
}

std::optional<double> BenchmarkInfo::getBaselineRatio() const {
  return pImpl->Latest()->result->baselineRatio;
}

std::optional<double> BenchmarkInfo::getPerCallRatio() const {
  return pImpl->Latest()->result->perCallRatio;
}

std::optional<std::pair<double, double>> BenchmarkInfo::getPerCallRatioInterval() const {
  return pImpl->Latest()->result->perCallRatioInterval;
}

std::optional<double> BenchmarkInfo::getMedianRatio() const {
  return pImpl->Latest()->result->medianRatio;
}

std::optional<std::pair<double, double>> BenchmarkInfo::getMedianRatioInterval() const {
  return pImpl->Latest()->result->medianRatioInterval;
}

double BenchmarkInfo::getMedianRatioConfidence() const {
  return pImpl->Latest()->result->medianRatioConfidence;
}

// Raises the count alone: no sample time is added, and the best and total times stay.
void BenchmarkInfo::incrementSamples() {
  pImpl->Change([](Snapshot& snapshot) {
    EditResult(snapshot, [](model::EntryResult& result) { ++result.samples; });
  });
}

void BenchmarkInfo::incrementTotalRunTime(std::uint64_t t) {
  // Moves the snapshot's figure, not the result, so the next published result replaces it with a
  // total from its own samples.
  pImpl->Change([t](Snapshot& snapshot) { snapshot.total += t; });
}

void BenchmarkInfo::setBaselineUnit(std::uint64_t u) {
  pImpl->Change([u](Snapshot& snapshot) {
    EditResult(snapshot, [u](model::EntryResult& result) { result.baselineUnit = u; });
  });
}

void BenchmarkInfo::setRunTime(std::uint64_t t) {
  pImpl->Change([t](Snapshot& snapshot) {
    // Only ever lowers the best time: from 120, a `t` of 150 changes nothing and 90 becomes the
    // new best.
    if (t < snapshot.best) {
      snapshot.best = t;
    }
  });
}

namespace detail {

const model::Plan& RecordAccess::PlanOf(const BenchmarkInfo& info) { return info.pImpl->plan; }

model::Plan& RecordAccess::PlanOf(BenchmarkInfo& info) { return info.pImpl->plan; }

std::shared_ptr<const model::EntryResult> RecordAccess::ResultOf(const BenchmarkInfo& info) {
  return info.pImpl->Latest()->result;
}

// Discards what the setters changed, since the snapshot is built anew from `result`. It works on a
// const record because only what `pImpl` points to changes.
void RecordAccess::Publish(const BenchmarkInfo& info,
                           std::shared_ptr<const model::EntryResult> result) {
  info.pImpl->Replace(SnapshotOf(std::move(result)));
}

// Changes the record in place and hands the same one back, so calls can be nested; null passes
// through.
std::shared_ptr<BenchmarkInfo> NameAlone(std::shared_ptr<BenchmarkInfo> record) {
  if (record) {
    RecordAccess::PlanOf(*record).nameAlone = true;
  }
  return record;
}

std::shared_ptr<BenchmarkInfo> WithTimeUnit(std::shared_ptr<BenchmarkInfo> record, TimeUnit unit) {
  if (record) {
    RecordAccess::PlanOf(*record).unit = unit;
  }
  return record;
}

}  // namespace detail

namespace model {

// Only the two planned counts are carried over; the other fields keep their defaults.
EntryResult FreshResult(const BenchmarkInfo& info) {
  EntryResult result;
  result.samples = PlanOf(info).samples;
  result.callsPerSample = PlanOf(info).callsPerSample;
  return result;
}

}  // namespace model

}  // namespace zorvik
