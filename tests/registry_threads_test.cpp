// The registry under registrations from many threads at once, while another
// thread counts, visits and looks up baselines.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/registry.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkInfo;
using zorvik::BenchmarkRegistry;

constexpr int kWriters = 8;
constexpr int kPerWriter = 10000;

// A writer's i-th registration is a baseline when i is a multiple of 3, so each
// writer starts with a baseline and mixes both kinds.
bool IsBaseline(int i) { return i % 3 == 0; }

std::string WriterGroup(int writer) { return "Writer" + std::to_string(writer); }

// What the watching thread saw that it should not have.
struct Anomalies {
  int fallingCounts = 0;
  int countsPastTheEnd = 0;
  int wrongFirstBaseline = 0;
  int visitsOutOfOrder = 0;
};

// The entries of each writer in one visit of a list must be its registrations
// of that kind in order, with none skipped.
bool VisitIsInOrder(const std::vector<std::shared_ptr<BenchmarkInfo>>& visited, bool baselines) {
  std::map<std::string, int> next;  // per group, the index after the last one seen
  for (const auto& info : visited) {
    int& i = next[info->getGroupName()];
    while (IsBaseline(i) != baselines) {
      ++i;
    }
    if (info->getTestName() != std::to_string(i)) {
      return false;
    }
    ++i;
  }
  return true;
}

TEST(RegistryThreads, KeepsEveryConcurrentRegistrationExactlyOnce) {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  const std::uint64_t testsBefore = registry.getTestCount();
  const std::uint64_t baselinesBefore = registry.getBaselineCount();
  std::uint64_t testsPerWriter = 0;
  for (int i = 0; i < kPerWriter; ++i) {
    testsPerWriter += IsBaseline(i) ? 0 : 1;
  }
  const std::uint64_t baselinesPerWriter = kPerWriter - testsPerWriter;
  const std::uint64_t testsAfter = testsBefore + kWriters * testsPerWriter;
  const std::uint64_t baselinesAfter = baselinesBefore + kWriters * baselinesPerWriter;

  const std::shared_ptr<zorvik::Factory> factory =
      std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  std::vector<std::vector<std::shared_ptr<BenchmarkInfo>>> returned(kWriters);
  std::atomic<bool> go{false};
  std::atomic<int> writing{kWriters};

  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      const std::string group = WriterGroup(w);
      while (!go) {
        std::this_thread::yield();
      }
      for (int i = 0; i < kPerWriter; ++i) {
        const std::string name = std::to_string(i);
        returned[w].push_back(
            IsBaseline(i) ? zorvik::RegisterBaseline(group.c_str(), name.c_str(), 1, 1, factory)
                          : zorvik::RegisterTest(group.c_str(), name.c_str(), 1, 1, factory));
      }
      --writing;
    });
  }

  Anomalies seen;
  std::thread watcher([&] {
    std::uint64_t lastTests = 0;
    std::uint64_t lastBaselines = 0;
    while (!go) {
      std::this_thread::yield();
    }
    for (int round = 0; writing > 0; ++round) {
      const std::uint64_t tests = registry.getTestCount();
      const std::uint64_t baselines = registry.getBaselineCount();
      seen.fallingCounts += tests < lastTests || baselines < lastBaselines ? 1 : 0;
      seen.countsPastTheEnd += tests > testsAfter || baselines > baselinesAfter ? 1 : 0;
      lastTests = tests;
      lastBaselines = baselines;
      for (int w = 0; w < kWriters; ++w) {
        // Once a writer's group has a baseline, it is its first registration.
        const auto found = registry.findBaseline(WriterGroup(w));
        seen.wrongFirstBaseline += found && found->getTestName() != "0" ? 1 : 0;
      }
      if (round % 16 == 0) {
        std::vector<std::shared_ptr<BenchmarkInfo>> visited;
        registry.forEachBaseline(
            [&visited](std::shared_ptr<BenchmarkInfo> info) { visited.push_back(info); });
        seen.visitsOutOfOrder += VisitIsInOrder(visited, true) ? 0 : 1;
      }
    }
  });

  go = true;
  for (std::thread& writer : writers) {
    writer.join();
  }
  watcher.join();

  EXPECT_EQ(seen.fallingCounts, 0);
  EXPECT_EQ(seen.countsPastTheEnd, 0);
  EXPECT_EQ(seen.wrongFirstBaseline, 0);
  EXPECT_EQ(seen.visitsOutOfOrder, 0);
  EXPECT_EQ(registry.getTestCount(), testsAfter);
  EXPECT_EQ(registry.getBaselineCount(), baselinesAfter);

  // Each list holds each of its registrations once, in each writer's order,
  // and none of the other kind.
  std::map<const BenchmarkInfo*, int> inTests;
  std::map<const BenchmarkInfo*, int> inBaselines;
  std::vector<std::shared_ptr<BenchmarkInfo>> testOrder;
  std::vector<std::shared_ptr<BenchmarkInfo>> baselineOrder;
  registry.forEachTest([&](std::shared_ptr<BenchmarkInfo> info) {
    ++inTests[info.get()];
    testOrder.push_back(info);
  });
  registry.forEachBaseline([&](std::shared_ptr<BenchmarkInfo> info) {
    ++inBaselines[info.get()];
    baselineOrder.push_back(info);
  });
  EXPECT_EQ(inTests.size(), testsAfter);
  EXPECT_EQ(inBaselines.size(), baselinesAfter);
  EXPECT_TRUE(VisitIsInOrder(testOrder, false));
  EXPECT_TRUE(VisitIsInOrder(baselineOrder, true));
  int misplaced = 0;
  for (int w = 0; w < kWriters; ++w) {
    ASSERT_EQ(returned[w].size(), static_cast<std::size_t>(kPerWriter));
    for (int i = 0; i < kPerWriter; ++i) {
      const BenchmarkInfo* info = returned[w][i].get();
      const auto& own = IsBaseline(i) ? inBaselines : inTests;
      const auto& other = IsBaseline(i) ? inTests : inBaselines;
      const auto found = own.find(info);
      misplaced += found != own.end() && found->second == 1 && other.count(info) == 0 ? 0 : 1;
    }
    EXPECT_EQ(registry.findBaseline(WriterGroup(w)), returned[w][0]);
  }
  EXPECT_EQ(misplaced, 0);
}

}  // namespace
