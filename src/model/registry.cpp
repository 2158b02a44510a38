// The process-wide registry and the public registration functions.
#include "model/registry.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/record_access.h"
#include "zorvik/registration.h"

namespace zorvik {

// Destroyed in reverse order: the baseline list and its mutex first.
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

// An addition to the other list, made while this thread visits one: added
// once the visit has let its lock go, so that no thread ever holds the
// baseline list's lock while it waits for the benchmark list's.
struct Deferred {
  bool test;
  std::shared_ptr<BenchmarkInfo> info;
};

// What this thread visits now, so that an addition to a list whose lock this
// thread holds is refused rather than left waiting for itself. Trivially
// destructible on purpose: a thread_local with a destructor runs it at thread
// exit, which mingw-w64's thread-local storage may already have freed.
struct ThreadVisit {
  const BenchmarkInfo* entry = nullptr;
  bool tests = false;
  bool baselines = false;
  // The innermost visit's additions to the other list; it lives on that
  // visit's stack.
  std::vector<Deferred>* deferred = nullptr;
};
ThreadVisit& ThisThreadsVisit() {
  thread_local ThreadVisit visit;
  return visit;
}

// Restores the thread's visit on every way out, exceptions included.
class VisitScope {
 public:
  // Saves the visit as it was, then raises `visiting`, one of its flags, and
  // collects the visit's additions to the other list in `deferred`.
  VisitScope(bool& visiting, std::vector<Deferred>& deferred) : saved(ThisThreadsVisit()) {
    visiting = true;
    ThisThreadsVisit().deferred = &deferred;
  }
  ~VisitScope() { ThisThreadsVisit() = saved; }
  VisitScope(const VisitScope&) = delete;
  VisitScope& operator=(const VisitScope&) = delete;

 private:
  ThreadVisit saved;
};

void Visit(std::mutex& mutex, bool& visiting,
           const std::vector<std::shared_ptr<BenchmarkInfo>>& list,
           const BenchmarkRegistry::Visitor& visitor, std::vector<Deferred>& deferred) {
  const std::lock_guard<std::mutex> lock(mutex);
  const VisitScope scope(visiting, deferred);
  for (const auto& entry : list) {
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

// "group/8/1": the values' digits hold no '/', so no two groups and lists of
// values share a key. The lists' names are left out: a member pairs by its values.
std::string ArgumentKey(const std::string& groupName, const std::vector<std::int64_t>& arguments) {
  std::string key = groupName;
  for (const std::int64_t argument : arguments) {
    key += "/" + std::to_string(argument);
  }
  return key;
}

std::uint64_t Count(std::mutex& mutex, const std::vector<std::shared_ptr<BenchmarkInfo>>& list) {
  const std::lock_guard<std::mutex> lock(mutex);
  return list.size();
}

// Adds what a visit deferred, in the order it was registered, once the
// visit's lock is free again, whether the visit ended or threw.
void AddDeferred(BenchmarkRegistry& registry, std::vector<Deferred>& deferred) {
  for (Deferred& addition : deferred) {
    if (addition.test) {
      registry.addTest(std::move(addition.info));
    } else {
      registry.addBaseline(std::move(addition.info));
    }
  }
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
  if (ThisThreadsVisit().baselines) {
    ThisThreadsVisit().deferred->push_back({true, std::move(info)});
    return;
  }
  const std::lock_guard<std::mutex> lock(state->testMutex);
  state->tests.push_back(std::move(info));
}

void BenchmarkRegistry::addBaseline(std::shared_ptr<BenchmarkInfo> info) {
  RefuseWhileVisiting(ThisThreadsVisit().baselines, "zorvik::RegisterBaseline", "baselines");
  if (ThisThreadsVisit().tests) {
    ThisThreadsVisit().deferred->push_back({false, std::move(info)});
    return;
  }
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
    if (!added->getArguments().empty()) {
      state->firstBaselineOfArgument.try_emplace(
          ArgumentKey(added->getGroupName(), added->getArguments()), added);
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
  std::vector<Deferred> deferred;
  try {
    Visit(state->testMutex, ThisThreadsVisit().tests, state->tests, visitor, deferred);
  } catch (...) {
    AddDeferred(*this, deferred);
    throw;
  }
  AddDeferred(*this, deferred);
}

void BenchmarkRegistry::forEachBaseline(Visitor visitor) {
  std::vector<Deferred> deferred;
  try {
    Visit(state->baselineMutex, ThisThreadsVisit().baselines, state->baselines, visitor, deferred);
  } catch (...) {
    AddDeferred(*this, deferred);
    throw;
  }
  AddDeferred(*this, deferred);
}

BenchmarkRegistry::List BenchmarkRegistry::copyTests() {
  return Copy(state->testMutex, state->tests);
}

BenchmarkRegistry::List BenchmarkRegistry::copyBaselines() {
  return Copy(state->baselineMutex, state->baselines);
}

const BenchmarkInfo* BenchmarkRegistry::visitedEntry() noexcept { return ThisThreadsVisit().entry; }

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
  const std::vector<std::int64_t>& arguments = benchmark.getArguments();
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  if (!arguments.empty()) {
    const auto found = state->firstBaselineOfArgument.find(ArgumentKey(groupName, arguments));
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

}  // namespace zorvik
