// The process-wide registry and the public registration functions.
#include "model/registry.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/record_access.h"
#include "zorvik/registration.h"

namespace zorvik {

// Destroyed in reverse order: the baseline list and its mutex first. No lock
// is ever held while another is taken, nor while user code runs.
struct BenchmarkRegistry::State {
  std::mutex testMutex;
  std::vector<std::shared_ptr<BenchmarkInfo>> tests;
  std::mutex baselineMutex;
  std::vector<std::shared_ptr<BenchmarkInfo>> baselines;
  // Each group's first baseline, so that a BASELINE line costs the same
  // however many groups there are. Guarded by baselineMutex.
  std::unordered_map<std::string, std::shared_ptr<BenchmarkInfo>> firstBaselineOfGroup;
  // The same for each group and argument of family members, keyed by
  // ArgumentKey. Guarded by baselineMutex.
  std::unordered_map<std::string, std::shared_ptr<BenchmarkInfo>> firstBaselineOfArgument;
};

namespace {

// What this thread visits now, so that an addition to the list being visited
// from inside the visit is refused. Trivially destructible on purpose: a
// thread_local with a destructor runs it at thread exit, which mingw-w64's
// thread-local storage may already have freed.
struct ThreadVisit {
  const BenchmarkInfo* entry = nullptr;
  bool tests = false;
  bool baselines = false;
};
ThreadVisit& ThisThreadsVisit() {
  thread_local ThreadVisit visit;
  return visit;
}

// Raises one of the thread's visit flags, and restores the visit as it was on
// every way out, exceptions included.
class VisitScope {
 public:
  explicit VisitScope(bool ThreadVisit::*visiting) : saved(ThisThreadsVisit()) {
    ThisThreadsVisit().*visiting = true;
  }
  ~VisitScope() { ThisThreadsVisit() = saved; }
  VisitScope(const VisitScope&) = delete;
  VisitScope& operator=(const VisitScope&) = delete;

 private:
  ThreadVisit saved;
};

// Visits a copy of the list taken under its lock, with no lock held while the
// visitor runs, so a visitor may look up, count and register into the other
// list without waiting.
void Visit(std::mutex& mutex, bool ThreadVisit::*visiting,
           const std::vector<std::shared_ptr<BenchmarkInfo>>& list,
           const BenchmarkRegistry::Visitor& visitor) {
  std::vector<std::shared_ptr<BenchmarkInfo>> copy;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    copy = list;
  }
  const VisitScope scope(visiting);
  for (const auto& entry : copy) {
    ThisThreadsVisit().entry = entry.get();
    visitor(entry);  // the by-value parameter is the visitor's own copy
  }
}

void RefuseWhileVisiting(bool visiting, const char* function, const char* list) {
  if (visiting) {
    const BenchmarkInfo* entry = ThisThreadsVisit().entry;
    throw std::logic_error(std::string(function) + " called from " +
                           (entry != nullptr ? entry->getShort() : std::string("a visit")) +
                           " while the " + list + " run; register before zorvik::Run instead");
  }
}

BenchmarkRegistry::List Copy(std::mutex& mutex, const BenchmarkRegistry::List& list) {
  const std::lock_guard<std::mutex> lock(mutex);
  return list;
}

// The key of the baseline that a family member or a thread count compares
// with: "group/8/1" or "group/threads:N". The values' digits hold no '/' and
// the group no ".", so no two pairs share a key; empty for any other entry.
// The lists' names are left out: a member pairs by its values.
std::optional<std::string> MemberKey(const BenchmarkInfo& info) {
  std::string key = info.getGroupName();
  if (!info.getArguments().empty()) {
    for (const std::int64_t argument : info.getArguments()) {
      key += "/" + std::to_string(argument);
    }
    return key;
  }
  if (model::PlanOf(info).threads > 0) {
    return key + "/threads:" + std::to_string(model::PlanOf(info).threads);
  }
  return std::nullopt;
}

std::uint64_t Count(std::mutex& mutex, const std::vector<std::shared_ptr<BenchmarkInfo>>& list) {
  const std::lock_guard<std::mutex> lock(mutex);
  return list.size();
}

}  // namespace

BenchmarkRegistry::BenchmarkRegistry() : state(new State) {}

BenchmarkRegistry::~BenchmarkRegistry() = default;

// A function-local static, so the registry exists for the first registration
// whatever the order in which translation units are initialised.
BenchmarkRegistry& BenchmarkRegistry::instance() {
  static BenchmarkRegistry registry;
  return registry;
}

void BenchmarkRegistry::addTest(std::shared_ptr<BenchmarkInfo> info) {
  RefuseWhileVisiting(ThisThreadsVisit().tests, "zorvik::RegisterTest", "benchmarks");
  const std::lock_guard<std::mutex> lock(state->testMutex);
  state->tests.push_back(std::move(info));
}

void BenchmarkRegistry::addBaseline(std::shared_ptr<BenchmarkInfo> info) {
  RefuseWhileVisiting(ThisThreadsVisit().baselines, "zorvik::RegisterBaseline", "baselines");
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  state->baselines.push_back(std::move(info));
  const std::shared_ptr<BenchmarkInfo>& added = state->baselines.back();
  auto& ofGroup = state->firstBaselineOfGroup;
  auto insertedGroup = ofGroup.end();
  try {
    // try_emplace keeps an existing entry: a group's first baseline stays.
    const auto group = ofGroup.try_emplace(added->getGroupName(), added);
    if (group.second) {
      insertedGroup = group.first;
    }
    if (const std::optional<std::string> key = MemberKey(*added)) {
      state->firstBaselineOfArgument.try_emplace(*key, added);
    }
  } catch (...) {
    // The list and the indexes stay in step.
    if (insertedGroup != ofGroup.end()) {
      ofGroup.erase(insertedGroup);
    }
    state->baselines.pop_back();
    throw;
  }
}

void BenchmarkRegistry::forEachTest(Visitor visitor) {
  Visit(state->testMutex, &ThreadVisit::tests, state->tests, visitor);
}

void BenchmarkRegistry::forEachBaseline(Visitor visitor) {
  Visit(state->baselineMutex, &ThreadVisit::baselines, state->baselines, visitor);
}

BenchmarkRegistry::List BenchmarkRegistry::copyTests() {
  return Copy(state->testMutex, state->tests);
}

BenchmarkRegistry::List BenchmarkRegistry::copyBaselines() {
  return Copy(state->baselineMutex, state->baselines);
}

const BenchmarkInfo* BenchmarkRegistry::visitedEntry() noexcept { return ThisThreadsVisit().entry; }

const BenchmarkInfo* const* BenchmarkRegistry::visitedEntryPlace() noexcept {
  return &ThisThreadsVisit().entry;
}

std::uint64_t BenchmarkRegistry::getTestCount() { return Count(state->testMutex, state->tests); }

std::uint64_t BenchmarkRegistry::getBaselineCount() {
  return Count(state->baselineMutex, state->baselines);
}

std::shared_ptr<BenchmarkInfo> BenchmarkRegistry::findBaseline(const std::string& groupName) {
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  const auto found = state->firstBaselineOfGroup.find(groupName);
  return found == state->firstBaselineOfGroup.end() ? nullptr : found->second;
}

std::shared_ptr<BenchmarkInfo> BenchmarkRegistry::findBaselineFor(const BenchmarkInfo& benchmark) {
  const std::string groupName = benchmark.getGroupName();
  const std::optional<std::string> key = MemberKey(benchmark);
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  if (key) {
    const auto found = state->firstBaselineOfArgument.find(*key);
    if (found != state->firstBaselineOfArgument.end()) {
      return found->second;
    }
  }
  const auto found = state->firstBaselineOfGroup.find(groupName);
  return found == state->firstBaselineOfGroup.end() ? nullptr : found->second;
}

std::shared_ptr<BenchmarkInfo> RegisterBaseline(const char* groupName, const char* benchmarkName,
                                                std::uint64_t samples, std::uint64_t ops,
                                                std::shared_ptr<Factory> factory) {
  // Without a factory the run would crash at the entry's first sample.
  if (!factory) {
    throw std::invalid_argument(std::string("zorvik::RegisterBaseline: ") + groupName + "." +
                                benchmarkName + " has no factory");
  }
  auto info = std::make_shared<BenchmarkInfo>(groupName, benchmarkName, samples, ops, factory);
  BenchmarkRegistry::instance().addBaseline(info);
  return info;
}

namespace detail {

std::shared_ptr<BenchmarkInfo> NoteBuild(std::shared_ptr<BenchmarkInfo> record, bool optimised,
                                         bool ndebug) {
  if (record) {
    model::Plan& plan = RecordAccess::PlanOf(*record);
    plan.optimised = optimised;
    plan.ndebug = ndebug;
  }
  return record;
}

std::vector<std::shared_ptr<BenchmarkInfo>> NoteBuild(
    std::vector<std::shared_ptr<BenchmarkInfo>> records, bool optimised, bool ndebug) {
  for (const std::shared_ptr<BenchmarkInfo>& record : records) {
    (void)NoteBuild(record, optimised, ndebug);
  }
  return records;
}

}  // namespace detail

std::shared_ptr<BenchmarkInfo> RegisterTest(const char* groupName, const char* benchmarkName,
                                            std::uint64_t samples, std::uint64_t ops,
                                            std::shared_ptr<Factory> factory) {
  if (!factory) {
    throw std::invalid_argument(std::string("zorvik::RegisterTest: ") + groupName + "." +
                                benchmarkName + " has no factory");
  }
  auto info = std::make_shared<BenchmarkInfo>(groupName, benchmarkName, samples, ops, factory);
  BenchmarkRegistry::instance().addTest(info);
  return info;
}

namespace {

std::vector<std::shared_ptr<BenchmarkInfo>> ThreadedRecords(
    const char* function, const char* groupName, const char* benchmarkName, std::uint64_t samples,
    std::uint64_t ops, const std::shared_ptr<Factory>& factory, const Threads& threads) {
  const std::string entry = std::string(function) + ": " + groupName + "." + benchmarkName;
  if (!factory) {
    throw std::invalid_argument(entry + " has no factory");
  }
  if (threads.counts().empty()) {
    throw std::invalid_argument(entry + " has an empty thread list");
  }
  // More threads than any machine runs at once measure the scheduler.
  constexpr std::int64_t kMostThreads = 1024;
  const std::vector<std::int64_t>& counts = threads.counts();
  std::vector<std::shared_ptr<BenchmarkInfo>> records;
  for (auto count = counts.begin(); count != counts.end(); ++count) {
    if (*count < 1 || *count > kMostThreads) {
      throw std::invalid_argument(entry + " has a thread count of " + std::to_string(*count) +
                                  "; counts are 1 to " + std::to_string(kMostThreads));
    }
    // A count twice would make two entries of one name.
    if (std::find(counts.begin(), count, *count) != count) {
      throw std::invalid_argument(entry + " has the thread count " + std::to_string(*count) +
                                  " twice");
    }
    records.push_back(std::make_shared<BenchmarkInfo>(groupName, benchmarkName, samples, ops,
                                                      factory, static_cast<int>(*count)));
  }
  return records;
}

}  // namespace

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaseline(
    const char* groupName, const char* benchmarkName, std::uint64_t samples, std::uint64_t ops,
    std::shared_ptr<Factory> factory, const Threads& threads) {
  std::vector<std::shared_ptr<BenchmarkInfo>> records = ThreadedRecords(
      "zorvik::RegisterBaseline", groupName, benchmarkName, samples, ops, factory, threads);
  for (const auto& record : records) {
    BenchmarkRegistry::instance().addBaseline(record);
  }
  return records;
}

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTest(const char* groupName,
                                                         const char* benchmarkName,
                                                         std::uint64_t samples, std::uint64_t ops,
                                                         std::shared_ptr<Factory> factory,
                                                         const Threads& threads) {
  std::vector<std::shared_ptr<BenchmarkInfo>> records = ThreadedRecords(
      "zorvik::RegisterTest", groupName, benchmarkName, samples, ops, factory, threads);
  for (const auto& record : records) {
    BenchmarkRegistry::instance().addTest(record);
  }
  return records;
}

}  // namespace zorvik
