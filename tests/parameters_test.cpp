// Values and Range as tables, and the refusals of a family's registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/registry.h"
#include "zorvik/parameters.h"

namespace {

using List = std::vector<std::int64_t>;
using zorvik::ArgumentFault;

// The two ends of int64_t. kMin has no positive counterpart, as -kMin would overflow, so the
// tables below only ever negate kMax.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Both are constant expressions, as a declaration's static_assert needs.
static_assert(zorvik::Range(3, 100, 2).size() == 7 && zorvik::Range(3, 100, 2)[6] == 100);
static_assert(zorvik::Values(8, 64).size() == 2 && zorvik::Values(8, 64)[1] == 64);
// An empty call still compiles and gives a list. The problem is reported through fault(), so a
// static_assert can turn it into a compile error.
static_assert(zorvik::Values().fault() == ArgumentFault::Empty);
// A repeated value counts as a fault even when the equal values are not neighbours, as with the
// two 8s around 16 here.
static_assert(zorvik::Values(8, 16, 8).fault() == ArgumentFault::Repeated);
static_assert(zorvik::Values(8, 16).fault() == ArgumentFault::None);
// Two of the three lists are at fault: the second has lo above hi, the third a factor of 1. The
// result is the second's fault, so the leftmost one wins, and Named hands on the fault of the list
// it wraps.
static_assert(zorvik::Product(zorvik::Values(1), zorvik::Named("n", zorvik::Range(2, 1, 2)),
                              zorvik::Range(1, 2, 1))
                  .fault() == ArgumentFault::LowAboveHigh);  // the first fault
static_assert(zorvik::Product(zorvik::Values(1), zorvik::Named("n", zorvik::Values(2))).fault() ==
              ArgumentFault::None);

// A template because the capacity is part of the list's type. It reads through size() and
// operator[] alone and so avoids the conversion to List, which throws for an empty or refused
// list; here such a list simply gives no elements.
template <std::size_t Capacity>
List Elements(const zorvik::ArgumentList<Capacity>& list) {
  List elements;
  for (std::size_t i = 0; i < list.size(); ++i) {
    elements.push_back(list[i]);
  }
  return elements;
}

// lo, 2^from to 2^to, hi.
List PowersOfTwo(std::int64_t lo, int from, int to, std::int64_t hi) {
  // Neither lo nor hi is compared with the powers, so the caller picks exponents that do not
  // repeat an end. PowersOfTwo(1, 1, 62, kMax) starts at 2^1 because lo is already 2^0.
  List list{lo};
  // The upper exponent is included and may be 62 at most, since 2^63 does not fit in int64_t.
  for (int k = from; k <= to; ++k) {
    list.push_back(std::int64_t{1} << k);
  }
  list.push_back(hi);
  return list;
}

// The expected lists are what Google Benchmark 1.7.1 (Debian's libbenchmark-dev)
// gives for RangeMultiplier(factor)->Range(lo, hi), read off its
// --benchmark_list_tests.
TEST(Range, GivesGoogleBenchmarksValues) {
  List full{kMin};  // lo, -2^62 to -1, 0, 1 to 2^62, hi
  // Counting the exponent down makes the negative values ascend, from -2^62 to -1.
  for (int k = 62; k >= 0; --k) {
    full.push_back(-(std::int64_t{1} << k));
  }
  // Zero goes in as lo, which puts it once between the negative and the positive powers.
  const List positive = PowersOfTwo(0, 0, 62, kMax);
  full.insert(full.end(), positive.begin(), positive.end());

  struct Case {
    std::int64_t lo;
    std::int64_t hi;
    std::int64_t factor;
    List values;
  };
  // Each row is lo, the powers of the factor strictly between the bounds, then hi. For (8, 4096,
  // 8) the last power is hi itself and appears once; for (8, 4097, 8) both 4096 and 4097 appear.
  // With (-3, 5, 4), -4 lies below lo, so -3 is followed directly by -1. In the row with factor
  // 2147483647 the square still fits, but the cube would overflow, so the powers must end there.
  const Case cases[] = {
      {3, 100, 2, {3, 4, 8, 16, 32, 64, 100}},
      {1, 24, 2, {1, 2, 4, 8, 16, 24}},
      {8, 8, 8, {8}},
      {8, 4096, 8, {8, 64, 512, 4096}},
      {8, 4095, 8, {8, 64, 512, 4095}},  // hi below a power
      {8, 4097, 8, {8, 64, 512, 4096, 4097}},
      {1, 8, 2, {1, 2, 4, 8}},
      {1, 3, 2, {1, 2, 3}},
      {5, 6, 2, {5, 6}},
      {7, 8, 2, {7, 8}},
      {2, 100, 10, {2, 10, 100}},
      {1, 1000, 7, {1, 7, 49, 343, 1000}},
      {10, 1000000, 1000, {10, 1000, 1000000}},
      {1000, 1000000, 10, {1000, 10000, 100000, 1000000}},
      {0, 0, 2, {0}},
      {0, 1, 2, {0, 1}},
      {0, 10, 2, {0, 1, 2, 4, 8, 10}},
      // Negative bounds: minus the powers, and 0 between them.
      {-10, 10, 2, {-10, -8, -4, -2, -1, 0, 1, 2, 4, 8, 10}},
      {-100, -3, 2, {-100, -64, -32, -16, -8, -4, -3}},
      {-5, 0, 2, {-5, -4, -2, -1, 0}},
      {-1, 1, 2, {-1, 0, 1}},
      {-1, 5, 2, {-1, 0, 1, 2, 4, 5}},
      {-3, 5, 4, {-3, -1, 0, 1, 4, 5}},
      {-9, -2, 3, {-9, -3, -2}},
      {-5, -5, 2, {-5}},
      // The ends of int64_t, where a further power would overflow.
      {kMax - 1, kMax, 2, {kMax - 1, kMax}},
      {kMin, kMin + 1, 2, {kMin, kMin + 1}},
      {std::int64_t{1} << 62, kMax, 2, {std::int64_t{1} << 62, kMax}},
      {kMin, -(std::int64_t{1} << 62), 2, {kMin, -(std::int64_t{1} << 62)}},
      {1, kMax, 2, PowersOfTwo(1, 1, 62, kMax)},
      {1, kMax - 1, 2, PowersOfTwo(1, 1, 62, kMax - 1)},
      {1, (std::int64_t{1} << 62) + 1, 2, PowersOfTwo(1, 1, 62, (std::int64_t{1} << 62) + 1)},
      {1, (std::int64_t{1} << 62) - 1, 2, PowersOfTwo(1, 1, 61, (std::int64_t{1} << 62) - 1)},
      {kMin,
       kMax,
       1000000000,
       {kMin, -1000000000000000000, -1000000000, -1, 0, 1, 1000000000, 1000000000000000000, kMax}},
      {kMin,
       kMax,
       2147483647,
       {kMin, -4611686014132420609, -2147483647, -1, 0, 1, 2147483647, 4611686014132420609, kMax}},
      {kMin, kMax, 2, full},
      // Google Benchmark's factor is an int: beyond it, the same rule.
      {kMin, kMax, kMax, {kMin, -kMax, -1, 0, 1, kMax}},
      {kMin, kMax, kMax - 1, {kMin, -(kMax - 1), -1, 0, 1, kMax - 1, kMax}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Range(" + std::to_string(c.lo) + ", " + std::to_string(c.hi) + ", " +
                 std::to_string(c.factor) + ")");
    const auto range = zorvik::Range(c.lo, c.hi, c.factor);
    EXPECT_EQ(range.fault(), ArgumentFault::None);
    // The list is read twice, by index and then through the conversion that a registration uses,
    // and both must give the same values.
    EXPECT_EQ(Elements(range), c.values);
    EXPECT_EQ(static_cast<List>(range), c.values);
  }
  // The count is kMin, 63 negative powers, 0, 63 positive powers and kMax: 1 + 63 + 1 + 63 + 1 =
  // 129. Two is the smallest factor allowed and these are the widest bounds, so no other range is
  // longer.
  EXPECT_EQ(full.size(), 129U);  // the most a Range holds
}

// With factor 3 the powers do not end near a bit boundary. 3^39 is about 4.05e18 and fits, while
// 3^40 is about 1.2e19 and exceeds kMax, so the step past 3^39 must be ruled out before it is
// multiplied.
TEST(Range, PowersOfThreeUpToTheLargestValue) {
  const List values = Elements(zorvik::Range(1, kMax, 3));
  // An assertion that stops the test, because the lines after it index up to element 40.
  ASSERT_EQ(values.size(), 41U);  // 3^0 to 3^39, then hi
  EXPECT_EQ(values[39], 4052555153018976267);
  EXPECT_EQ(values[40], kMax);
}

TEST(Range, RefusesAFactorBelowTwoAndLoAboveHi) {
  struct Case {
    std::int64_t lo;
    std::int64_t hi;
    std::int64_t factor;
    ArgumentFault fault;
  };
  // The rows include bounds one apart, such as 9 and 8, and the pair kMax and kMin, whose
  // difference does not fit in int64_t, so the order has to be judged without subtracting.
  const Case cases[] = {
      {1, 10, 1, ArgumentFault::FactorBelowTwo},
      {1, 10, 0, ArgumentFault::FactorBelowTwo},
      {1, 10, -2, ArgumentFault::FactorBelowTwo},
      {1, 10, kMin, ArgumentFault::FactorBelowTwo},
      {10, 1, 1, ArgumentFault::FactorBelowTwo},  // the factor is judged first
      {10, 1, 2, ArgumentFault::LowAboveHigh},
      {9, 8, 8, ArgumentFault::LowAboveHigh},
      {kMax, kMin, 2, ArgumentFault::LowAboveHigh},
      {kMin + 1, kMin, 2, ArgumentFault::LowAboveHigh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Range(" + std::to_string(c.lo) + ", " + std::to_string(c.hi) + ", " +
                 std::to_string(c.factor) + ")");
    const auto range = zorvik::Range(c.lo, c.hi, c.factor);
    EXPECT_EQ(range.fault(), c.fault);
    // A refused range holds no values at all, not even lo, so a caller that overlooks the fault
    // finds nothing to iterate over.
    EXPECT_EQ(range.size(), 0U);
  }
}

TEST(Values, KeepsOrderDuplicatesAndTheEndsOfInt64) {
  EXPECT_EQ(Elements(zorvik::Values(8, 64, 512, 4096)), (List{8, 64, 512, 4096}));
  // A repeated value is reported by fault(), yet the list itself keeps both copies in their
  // places.
  EXPECT_EQ(Elements(zorvik::Values(5, -3, 5)), (List{5, -3, 5}));
  EXPECT_EQ(Elements(zorvik::Values(kMin, kMax)), (List{kMin, kMax}));
  // Mixed integer types must keep their value on the way to int64_t: the short stays negative, and
  // the unsigned char stays 200 instead of becoming -56.
  const short small = -7;
  const unsigned char byte = 200;
  EXPECT_EQ(Elements(zorvik::Values(small, byte, 3U, 4LL)), (List{-7, 200, 3, 4}));
  EXPECT_EQ(zorvik::Values(1).fault(), ArgumentFault::None);
  EXPECT_EQ(zorvik::Values().fault(), ArgumentFault::Empty);
}

TEST(ArgumentList, AFaultThrowsWhereTheRegistrationTakesTheValues) {
  struct Case {
    // A plain function pointer, to which a lambda without captures converts. It delays the
    // conversion until the loop calls it, so the exception arises inside the try block and not
    // while the table is being built.
    List (*convert)();
    const char* message;
  };
  const Case cases[] = {
      {[] { return static_cast<List>(zorvik::Values()); },
       "zorvik::Values: the list of values is empty"},
      {[] { return static_cast<List>(zorvik::Range(1, 8, 1)); },
       "zorvik::Range: the factor must be 2 or more"},
      {[] { return static_cast<List>(zorvik::Range(8, 1, 2)); },
       "zorvik::Range: lo must not be above hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      (void)c.convert();
      // Reached only if the conversion returned normally. The try block is written out, instead of
      // using EXPECT_THROW, so that the message can be compared too.
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// Ignores the value and makes a new factory on each call. The value is there only to fit the
// signature of a factory maker.
std::shared_ptr<zorvik::Factory> PlainFactory(std::int64_t) {
  return std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
}

TEST(RegisterFamily, RefusesWhatCannotRunAndRegistersNothing) {
  struct Case {
    const char* what;
    List values;
    zorvik::FactoryMaker maker;
    const char* message;
  };
  // In the last row the maker serves value 1 and returns null for 2. The message names the member,
  // Bad.Family/2, and the counts checked below show that value 1 has not been left registered on
  // its own.
  const Case cases[] = {
      {"no values", {}, PlainFactory, "Bad.Family has no values"},
      {"no maker", {1, 2}, nullptr, "Bad.Family has no factory maker"},
      {"no factory for the second value",
       {1, 2, 3},
       [](std::int64_t value) { return value == 2 ? nullptr : PlainFactory(value); },
       "Bad.Family/2 has no factory"},
  };
  auto& registry = zorvik::BenchmarkRegistry::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry is one instance shared by the whole test program and may already hold records
    // of other tests, so the counts are compared with those taken here, not with zero.
    const std::uint64_t tests = registry.getTestCount();
    const std::uint64_t baselines = registry.getBaselineCount();
    try {
      (void)zorvik::RegisterTestFamily("Bad", "Family", 1, 1, c.values, c.maker);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), std::string("zorvik::RegisterTestFamily: ") + c.message);
    }
    try {
      (void)zorvik::RegisterBaselineFamily("Bad", "Family", 1, 1, c.values, c.maker);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), std::string("zorvik::RegisterBaselineFamily: ") + c.message);
    }
    // Checked after both attempts, so a test or a baseline left behind by either function would
    // show.
    EXPECT_EQ(registry.getTestCount(), tests);
    EXPECT_EQ(registry.getBaselineCount(), baselines);
  }
}

TEST(RegisterFamily, AMakerThatThrowsRegistersNothing) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  const std::uint64_t tests = registry.getTestCount();
  const auto maker = [](std::int64_t value) -> std::shared_ptr<zorvik::Factory> {
    // The last of three values throws, when 1 and 2 already have their factories, so a
    // registration that added members one by one would leave two behind.
    if (value == 3) {
      throw std::runtime_error("no data for 3");
    }
    return PlainFactory(value);
  };
  // The maker's own exception type has to reach the caller; it is not turned into the
  // invalid_argument used for refusals.
  EXPECT_THROW((void)zorvik::RegisterTestFamily("Bad", "Throws", 1, 1, {1, 2, 3}, maker),
               std::runtime_error);
  EXPECT_EQ(registry.getTestCount(), tests);
}

// Bounds known at run time only are judged where the registration takes them.
TEST(RegisterFamily, ARangeFaultAtRunTimeThrowsBeforeRegistering) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  const std::uint64_t tests = registry.getTestCount();
  // Volatile forces the bound to be read at run time, so the range cannot be judged as a constant.
  // With hi at 0 and lo at 1, the fault is lo above hi.
  volatile std::int64_t hi = 0;
  EXPECT_THROW(
      (void)zorvik::RegisterTestFamily("Bad", "Range", 1, 1, zorvik::Range(1, hi, 2), PlainFactory),
      std::invalid_argument);
  EXPECT_EQ(registry.getTestCount(), tests);
}

TEST(RegisterFamily, RegistersOneRecordPerValueInOrder) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  // Filled by the maker as it is called, so it records both which values were asked for and in
  // what order.
  std::vector<std::int64_t> made;
  const auto records = zorvik::RegisterBaselineFamily(
      "Made", "Here", 3, 7, zorvik::Range(1, 100, 10), [&made](std::int64_t value) {
        made.push_back(value);
        return PlainFactory(value);
      });
  EXPECT_EQ(made, (List{1, 10, 100}));
  ASSERT_EQ(records.size(), 3U);
  const auto listed = registry.copyBaselines();
  // Guards the subtraction below: with fewer than three entries, the unsigned size() - 3 would
  // wrap around to a huge index.
  ASSERT_GE(listed.size(), 3U);
  const char* names[] = {"Made.Here/1", "Made.Here/10", "Made.Here/100"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(records[i]->getShort(), names[i]);
    EXPECT_EQ(records[i]->getArgument(), made[i]);
    EXPECT_EQ(records[i]->getFamilyName(), "Here");
    EXPECT_EQ(records[i]->get(), std::string(names[i]) + " -- 3 samples, 7 ops per run.");
    // Earlier tests may have added baselines, so the new ones are looked for at the end of the
    // list, in order. The returned records must equal the registered ones.
    EXPECT_EQ(listed[listed.size() - 3 + i], records[i]);
  }
}

// The members' names and order of each family, as Google Benchmark 1.7.1
// (Debian's libbenchmark-dev) lists them for the same lists given to
// ArgsProduct, with ArgNames or ArgName where the family is named:
//   BENCHMARK(BM_P)->ArgsProduct({{1, 2, 3}, benchmark::CreateRange(8, 64, 4), {5, 7}});
//   ->ArgsProduct({{8, 16}, {1, 4}})->ArgNames({"rows", "cols"}), ->ArgNames({"", "cols"});
//   ->Arg(3)->ArgName("n"); ->ArgsProduct({{-2, 0}, {1}})
// read off --benchmark_list_tests, "BM_P" written as "P".
TEST(RegisterProduct, NamesAndOrdersTheMembersAsGoogleBenchmarkDoes) {
  using zorvik::Named;
  using zorvik::Product;
  using zorvik::Range;
  using zorvik::Values;
  struct Case {
    zorvik::FamilyArguments arguments;
    std::vector<std::string> names;
  };
  // The first list varies fastest and the last slowest. In the first row the lists have 3, 3 and 2
  // values, which gives 18 names; P/1/16/5 comes fourth, after the three names with 8 and 5. A
  // list without a name contributes its bare value, a named one name:value.
  const Case cases[] = {
      {zorvik::ArgumentsOf(Product(Values(1, 2, 3), Range(8, 64, 4), Values(5, 7))),
       {"P/1/8/5", "P/2/8/5", "P/3/8/5", "P/1/16/5", "P/2/16/5", "P/3/16/5", "P/1/64/5", "P/2/64/5",
        "P/3/64/5", "P/1/8/7", "P/2/8/7", "P/3/8/7", "P/1/16/7", "P/2/16/7", "P/3/16/7", "P/1/64/7",
        "P/2/64/7", "P/3/64/7"}},
      {zorvik::ArgumentsOf(Product(Named("rows", Values(8, 16)), Named("cols", Values(1, 4)))),
       {"P/rows:8/cols:1", "P/rows:16/cols:1", "P/rows:8/cols:4", "P/rows:16/cols:4"}},
      {zorvik::ArgumentsOf(Product(Values(8, 16), Named("cols", Values(1, 4)))),
       {"P/8/cols:1", "P/16/cols:1", "P/8/cols:4", "P/16/cols:4"}},
      {zorvik::ArgumentsOf(Named("n", Values(3))), {"P/n:3"}},
      {zorvik::ArgumentsOf(Product(Values(-2, 0), Values(1))), {"P/-2/1", "P/0/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    std::vector<std::vector<std::int64_t>> made;
    const auto records = zorvik::RegisterTestProduct(
        "Product", "P", 1, 1, c.arguments, [&made](const std::vector<std::int64_t>& values) {
          made.push_back(values);
          return PlainFactory(values.front());
        });
    ASSERT_EQ(records.size(), c.names.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i]->getTestName(), c.names[i]);
      EXPECT_EQ(records[i]->getFamilyName(), "P");
      // Ties each record to the call that made its factory: member i must carry exactly the values
      // the maker received on call i, and getArgument() gives the first of them.
      EXPECT_EQ(records[i]->getArguments(), made[i]);
      EXPECT_EQ(records[i]->getArgument(), made[i].front());
    }
  }
}

// `count` lists of the values 0 to size - 1, without names.
zorvik::FamilyArguments Lists(std::size_t count, std::int64_t size) {
  std::vector<std::int64_t> values;
  for (std::int64_t value = 0; value < size; ++value) {
    values.push_back(value);
  }
  // One empty string per list, as the number of names must match the number of lists; otherwise
  // the family would be refused for its names before its size could matter.
  return {std::vector<std::string>(count), std::vector<std::vector<std::int64_t>>(count, values)};
}

TEST(RegisterProduct, RefusesAnEmptyListMismatchedNamesOrTooManyMembersAndRegistersNothing) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  const std::uint64_t tests = registry.getTestCount();
  const auto maker = [](const std::vector<std::int64_t>& values) {
    return PlainFactory(values.front());
  };
  struct Case {
    zorvik::FamilyArguments arguments;
    const char* message;
  };
  // One empty list among others empties the whole product, hence the same message as for no lists
  // at all. The sizes are 2^17 = 131072, 100001 (one past the bound), 16^16 = 2^64 and 1000^10 =
  // 1e30; the last two do not fit in 64 bits and are reported as approximate figures.
  const Case cases[] = {
      {{{}, {}}, "zorvik::RegisterTestProduct: Bad.Product has no values"},
      {{{"", ""}, {{1, 2}, {}}}, "zorvik::RegisterTestProduct: Bad.Product has no values"},
      {{{"a"}, {{1}, {2}}},
       "zorvik::RegisterTestProduct: Bad.Product has not one name for each list"},
      // Sizes past the bound, one of them 2^64, which wraps to 0 in 64 bits.
      {Lists(17, 2),
       "zorvik::RegisterTestProduct: Bad.Product has 131072 members, more than 100000"},
      {Lists(1, 100001),
       "zorvik::RegisterTestProduct: Bad.Product has 100001 members, more than 100000"},
      {Lists(16, 16),
       "zorvik::RegisterTestProduct: Bad.Product has about 1.84e+19 members, more than 100000"},
      {Lists(10, 1000),
       "zorvik::RegisterTestProduct: Bad.Product has about 1e+30 members, more than 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      (void)zorvik::RegisterTestProduct("Bad", "Product", 1, 1, c.arguments, maker);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), std::string(c.message));
    }
  }
  // A single check after the loop covers every row, since no refusal may add a test.
  EXPECT_EQ(registry.getTestCount(), tests);
}

}  // namespace
