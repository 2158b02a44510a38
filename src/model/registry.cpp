// The process-wide registry and the public registration functions.
#include "model/registry.h"

#include <mutex>
#include <utility>
#include <vector>

#include "zorvik/registration.h"

namespace zorvik {

// Destroyed in reverse order: the baseline list and its mutex first.
struct BenchmarkRegistry::State {
  std::mutex testMutex;
  std::vector<std::shared_ptr<BenchmarkInfo>> tests;
  std::mutex baselineMutex;
  std::vector<std::shared_ptr<BenchmarkInfo>> baselines;
};

namespace {

void Visit(std::mutex& mutex, const std::vector<std::shared_ptr<BenchmarkInfo>>& list,
           const BenchmarkRegistry::Visitor& visitor) {
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& entry : list) {
    visitor(entry);  // the by-value parameter is the visitor's own copy
  }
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
  const std::lock_guard<std::mutex> lock(state->testMutex);
  state->tests.push_back(std::move(info));
}

void BenchmarkRegistry::addBaseline(std::shared_ptr<BenchmarkInfo> info) {
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  state->baselines.push_back(std::move(info));
}

void BenchmarkRegistry::forEachTest(Visitor visitor) {
  Visit(state->testMutex, state->tests, visitor);
}

void BenchmarkRegistry::forEachBaseline(Visitor visitor) {
  Visit(state->baselineMutex, state->baselines, visitor);
}

std::uint64_t BenchmarkRegistry::getTestCount() { return Count(state->testMutex, state->tests); }

std::uint64_t BenchmarkRegistry::getBaselineCount() {
  return Count(state->baselineMutex, state->baselines);
}

std::shared_ptr<BenchmarkInfo> BenchmarkRegistry::findBaseline(const std::string& groupName) {
  const std::lock_guard<std::mutex> lock(state->baselineMutex);
  for (const auto& entry : state->baselines) {
    if (entry->getGroupName() == groupName) {
      return entry;
    }
  }
  return nullptr;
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
