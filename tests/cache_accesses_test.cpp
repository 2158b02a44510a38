// The levels' hits derived from callgrind's counts with its cache simulation,
// on a dump as callgrind writes one and on the variants that must be refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/cache_accesses.h"
#include "model/callgrind_output.h"

namespace {

using zorvik::model::CacheAccesses;
using zorvik::model::CacheAccessesOf;
using zorvik::model::CallgrindTotals;
using zorvik::model::ReadCallgrindTotals;

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// A whole dump's accesses: Ir 1000, Dr 400, Dw 200; first-level misses
// 10 + 30 + 20, last-level misses 4 + 6 + 5.
TEST(CacheAccesses, DumpOfTheCacheSimulation) {
  CallgrindTotals read;
  std::string error;
  ASSERT_TRUE(
      ReadCallgrindTotals(FileText(ZORVIK_TEST_DATA_DIR "/callgrind_cache.out"), read, error))
      << error;
  EXPECT_EQ(read.trigger, "Client Request: zorvik sample 3");
  CacheAccesses accesses;
  ASSERT_TRUE(CacheAccessesOf(read, accesses, error)) << error;
  EXPECT_EQ(accesses.ramHits, 15U);
  EXPECT_EQ(accesses.llHits, 60U - 15U);
  EXPECT_EQ(accesses.l1Hits, 1600U - 60U);
  EXPECT_EQ(zorvik::model::EstimatedCycles(static_cast<double>(accesses.l1Hits),
                                           static_cast<double>(accesses.llHits),
                                           static_cast<double>(accesses.ramHits)),
            1540.0 + 5.0 * 45.0 + 35.0 * 15.0);
}

TEST(CacheAccesses, TotalsLines) {
  const std::string events = "events: Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw\n";
  struct Case {
    const char* what;
    std::string text;
    bool read;
    CacheAccesses accesses;
    const char* error;
  };
  const Case cases[] = {
      // Callgrind leaves a cost line's trailing zeros out.
      {"no last-level misses", events + "totals: 1000 400 200 10 30 20\n", true, {1540, 60, 0}, ""},
      {"every access a miss", events + "totals: 3 2 1 3 2 1 3 2 1\n", true, {0, 0, 6}, ""},
      {"events in another order",
       "events: DLmw Ir Dr Dw I1mr D1mr D1mw ILmr DLmr\ntotals: 7 100 0 0 9 0 0 1 0\n",
       true,
       {91, 1, 8},
       ""},
      {"instructions alone", "events: Ir\ntotals: 1000\n", false, {}, "--cache-sim=yes"},
      {"more last-level than first-level misses",
       events + "totals: 100 0 0 1 0 0 2\n",
       false,
       {},
       "more misses"},
      {"more first-level misses than accesses",
       events + "totals: 10 0 0 11\n",
       false,
       {},
       "more misses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallgrindTotals read;
    std::string error;
    ASSERT_TRUE(ReadCallgrindTotals(c.text, read, error)) << error;
    CacheAccesses accesses;
    EXPECT_EQ(CacheAccessesOf(read, accesses, error), c.read);
    if (c.read) {
      EXPECT_EQ(accesses.l1Hits, c.accesses.l1Hits);
      EXPECT_EQ(accesses.llHits, c.accesses.llHits);
      EXPECT_EQ(accesses.ramHits, c.accesses.ramHits);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// With the cache simulation, a dump's totals line leaves out part of the
// block that ran when collection stopped: its summary holds the whole cost.
// Totals above the summary come from no callgrind.
TEST(CacheAccesses, SummaryOverTotals) {
  const std::string events = "events: Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw\n";
  CallgrindTotals read;
  std::string error;
  ASSERT_TRUE(ReadCallgrindTotals(
      events +
          "summary: 1013 200 207 2 0 0 2\n\nfn=(1) main\n0 1004 200 201\n\ntotals: 1004 200 201\n",
      read, error))
      << error;
  EXPECT_EQ(read.totals, (std::vector<std::uint64_t>{1013, 200, 207, 2, 0, 0, 2, 0, 0}));
  EXPECT_FALSE(
      ReadCallgrindTotals(events + "summary: 1013 200\ntotals: 1013 200 1\n", read, error));
  EXPECT_NE(error.find("exceed"), std::string::npos) << error;
}

// The loop's own accesses come off each level apart, and a level that the
// loop missed more often than the sample reads 0, not a wrapped count.
TEST(CacheAccesses, LoopTakenOff) {
  const CacheAccesses less = zorvik::model::Less({500, 3, 1}, {120, 5, 1});
  EXPECT_EQ(less.l1Hits, 380U);
  EXPECT_EQ(less.llHits, 0U);
  EXPECT_EQ(less.ramHits, 0U);
}

}  // namespace
