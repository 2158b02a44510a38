// The registry and the declaration macros, over this executable's own entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "model/registry.h"
#include "zorvik/parameters.h"
#include "zorvik/registration.h"

// Declares benchmarks and baselines at namespace scope, so they are registered before main runs,
// then checks what the registry makes of them. The tests read it through visits, counts and
// lookups, and many add entries of their own under group names kept apart from the declared ones.
// The registry is one instance shared by the whole process and nothing here removes an entry, so
// checks rest on the first declared entries, on lower bounds or on differences between counts.
// Order of registration matters throughout: visits follow it, and lookups prefer the earliest
// baseline.
DECLARE_BENCHMARK(Alpha, First, 1, 1) {}
DECLARE_BASELINE(Alpha, Base1, 3, 4) {}
DECLARE_BENCHMARK(Alpha, Second, 2, 3) {}
DECLARE_BASELINE(Alpha, Base2, 1, 1) {}
// Differs from Alpha in case alone, so a lookup that ignored case would hand out Base1 for it.
DECLARE_BASELINE(alpha, Lower, 1, 1) {}
DECLARE_BENCHMARK(Alpha, Third, 1, 1) {}
// A group with a benchmark but no baseline: looking up its baseline has to give null.
DECLARE_BENCHMARK(OnlyBench, Lonely, 1, 1) {}
DECLARE_BASELINE(Beta, Base, 1, 1) {}

namespace {

using zorvik::BenchmarkInfo;
using zorvik::BenchmarkRegistry;

// Gives the "Group.Name" of each entry of one list, in the order the registry visits them. The
// visitor writes to a local vector by reference, which works because the visit ends before this
// returns.
std::vector<std::string> Names(bool baselines) {
  std::vector<std::string> names;
  const auto collect = [&names](std::shared_ptr<BenchmarkInfo> info) {
    names.push_back(info->getShort());
  };
  if (baselines) {
    BenchmarkRegistry::instance().forEachBaseline(collect);
  } else {
    BenchmarkRegistry::instance().forEachTest(collect);
  }
  return names;
}

// True when `block` stands in `names` as one contiguous run.
bool ContainsRun(const std::vector<std::string>& names, const std::vector<std::string>& block) {
  return std::search(names.begin(), names.end(), block.begin(), block.end()) != names.end();
}

TEST(Declarations, RegisterInSourceOrderWithinEachUnit) {
  // Declarations precede anything a test registers at run time.
  const auto tests = Names(false);
  // Four benchmarks are declared in this unit and three in the second, 4 + 3 = 7. The assertion
  // has to stop the test on a shorter list, since begin() + 7 would then run past the end.
  ASSERT_GE(tests.size(), 7U);
  const std::vector<std::string> declared(tests.begin(), tests.begin() + 7);
  // C++ leaves open which unit initialises first, so either block may lead. Each is therefore
  // looked for as a run of its own and not at a fixed position.
  EXPECT_TRUE(
      ContainsRun(declared, {"Alpha.First", "Alpha.Second", "Alpha.Third", "OnlyBench.Lonely"}));
  // Beta.Base is a benchmark as well as a baseline: two entries.
  EXPECT_TRUE(ContainsRun(declared, {"Beta.Early", "Beta.Late", "Beta.Base"}));

  const auto baselines = Names(true);
  ASSERT_GE(baselines.size(), 4U);
  // All four declared baselines stand in this unit, so here the exact order can be compared.
  EXPECT_EQ(std::vector<std::string>(baselines.begin(), baselines.begin() + 4),
            (std::vector<std::string>{"Alpha.Base1", "Alpha.Base2", "alpha.Lower", "Beta.Base"}));
}

TEST(Declarations, GenerateFixtureClassesWithEmptyHooks) {
  static_assert(std::is_base_of<zorvik::TestFixture, ZorvikUserBaseline_Alpha_Base1>::value);
  static_assert(std::is_base_of<zorvik::TestFixture, ZorvikUserBenchmark_Alpha_Third>::value);
  const auto& info = ZorvikUserBaseline_Alpha_Base1_handle;
  // The 3 and 4 are the last two arguments of the Base1 declaration: samples first, operations per
  // run second.
  EXPECT_EQ(info->get(), "Alpha.Base1 -- 3 samples, 4 ops per run.");
  const auto fixture = info->getFactory()->MakeFixture();
  // The cast succeeds only if the factory builds the declared class itself and not just some
  // TestFixture.
  EXPECT_NE(dynamic_cast<ZorvikUserBaseline_Alpha_Base1*>(fixture.get()), nullptr);
  fixture->SetUp();
  fixture->TearDown();
  // An empty body may well give 0, so only a negative result fails.
  EXPECT_GE(fixture->Run(4), 0);
}

TEST(Declarations, HandlesShareTheRecordsTheRegistryHandsOut) {
  std::shared_ptr<BenchmarkInfo> visited;
  BenchmarkRegistry::instance().forEachTest([&visited](std::shared_ptr<BenchmarkInfo> info) {
    if (info->getShort() == "Alpha.Second") {
      visited = info;
    }
  });
  // Compares the pointers, not the contents: the handle and the visited entry must be one object.
  // If the visit found nothing, visited is still null and the assertion stops the test before it
  // is dereferenced below.
  ASSERT_EQ(visited, ZorvikUserBenchmark_Alpha_Second_handle);
  ZorvikUserBenchmark_Alpha_Second_handle->setRunTime(1234);
  EXPECT_EQ(visited->getRunTime(), 1234U);
}

TEST(FindBaseline, ReturnsTheFirstBaselineOfTheExactGroup) {
  auto& registry = BenchmarkRegistry::instance();
  EXPECT_EQ(registry.findBaseline("Alpha"), ZorvikUserBaseline_Alpha_Base1_handle);
  EXPECT_EQ(registry.findBaseline("alpha"), ZorvikUserBaseline_alpha_Lower_handle);
  // Found although Beta's benchmarks live in a unit that may initialise first.
  EXPECT_EQ(registry.findBaseline("Beta"), ZorvikUserBaseline_Beta_Base_handle);
  // Near misses that must not match: another case, a space after or before, a prefix and the empty
  // name; then a group with benchmarks only and one that does not exist.
  for (const char* group : {"ALPHA", "Alpha ", " Alpha", "Alph", "", "OnlyBench", "Gamma"}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(registry.findBaseline(group), nullptr);
  }
}

TEST(FindBaseline, KeepsTheFirstWhenAGroupReturnsAfterManyOthers) {
  auto& registry = BenchmarkRegistry::instance();
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const auto first = zorvik::RegisterBaseline("Returning", "First", 1, 1, factory);
  std::vector<std::shared_ptr<BenchmarkInfo>> between;
  for (std::size_t i = 0; i < 1000; ++i) {
    const std::string group = "Between" + std::to_string(i);
    // The group string dies at the end of each pass, yet the lookups below still have to find it,
    // so the entry cannot depend on the pointer passed here.
    between.push_back(zorvik::RegisterBaseline(group.c_str(), "Base", 1, 1, factory));
  }
  (void)zorvik::RegisterBaseline("Returning", "Later", 1, 1, factory);
  EXPECT_EQ(registry.findBaseline("Returning"), first);
  // Counts the misses, so a broken lookup reports one failure and not up to a thousand.
  int misfound = 0;
  for (std::size_t i = 0; i < 1000; ++i) {
    misfound += registry.findBaseline("Between" + std::to_string(i)) == between[i] ? 0 : 1;
  }
  EXPECT_EQ(misfound, 0);
}

TEST(FindBaseline, ComparesEveryByteOfTheGroupName) {
  auto& registry = BenchmarkRegistry::instance();
  // The length is needed: without it the constructor would stop at the NUL and leave "Nul". The 8
  // bytes are 3 + 1 + 4.
  const std::string withNul("Nul\0Tail", 8);
  // Built directly because RegisterBaseline takes a const char*, which cannot carry the bytes
  // after a NUL. The null factory does no harm to this test, which only looks the entry up.
  const auto info = std::make_shared<BenchmarkInfo>(withNul, "Base", 1, 1, nullptr);
  registry.addBaseline(info);
  EXPECT_EQ(registry.findBaseline(withNul), info);
  EXPECT_EQ(registry.findBaseline("Nul"), nullptr);
}

TEST(FindBaselineFor, PairsAFamilyMemberWithTheFirstBaselineOfItsValue) {
  auto& registry = BenchmarkRegistry::instance();
  const zorvik::FactoryMaker maker = [](std::int64_t) {
    return std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  };
  // Has to be registered before the two families: a benchmark whose value no baseline of the group
  // shares falls back to the group's first baseline.
  const auto plain =
      zorvik::RegisterBaseline("Pair", "Plain", 1, 1, maker(0));  // the group's first
  const auto first = zorvik::RegisterBaselineFamily("Pair", "First", 1, 1, {4, 8}, maker);
  const auto second = zorvik::RegisterBaselineFamily("Pair", "Second", 1, 1, {8, 16}, maker);
  const auto elsewhere = zorvik::RegisterBaselineFamily("Pair2", "Other", 1, 1, {32}, maker);
  // The handles come back in the order of the values, so tests[2] is the member for 16 and
  // tests[4] the one for -4.
  const auto tests = zorvik::RegisterTestFamily("Pair", "Bench", 1, 1, {4, 8, 16, 32, -4}, maker);
  const auto single = zorvik::RegisterTest("Pair", "Single", 1, 1, maker(0));
  const auto orphan = zorvik::RegisterTestFamily("Lone", "Bench", 1, 1, {4}, maker);
  const struct {
    std::shared_ptr<BenchmarkInfo> benchmark;
    std::shared_ptr<BenchmarkInfo> baseline;
  } cases[] = {
      {tests[0], first[0]},   // 4: First alone has it
      {tests[1], first[1]},   // 8: First before Second
      {tests[2], second[1]},  // 16: Second alone has it
      {tests[3], plain},      // 32: only another group has it
      {tests[4], plain},      // -4: no baseline has it
      {single, plain},        // outside a family
      {orphan[0], nullptr},   // a group without baselines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.benchmark->getShort());
    EXPECT_EQ(registry.findBaselineFor(*c.benchmark), c.baseline);
  }
  // A baseline can be looked up too: this one is the only entry of its group with the value 32, so
  // it is paired with itself.
  EXPECT_EQ(registry.findBaselineFor(*elsewhere[0]), elsewhere[0]);
}

// A group and name registered again is an entry of its own, in either list;
// the count holds both, and a value set on one is not seen on the other.
TEST(Registry, RegistersAGroupAndNameAgainAsAnEntryOfItsOwn) {
  auto& registry = BenchmarkRegistry::instance();
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const auto maker = [&factory](std::int64_t) { return factory; };
  // Other tests may have registered entries already, so only the growth from here on is checked.
  const std::uint64_t tests = registry.getTestCount();
  const std::uint64_t baselines = registry.getBaselineCount();
  const auto first = zorvik::RegisterTest("Dup", "Same", 1, 1, factory);
  const auto second = zorvik::RegisterTest("Dup", "Same", 2, 3, factory);
  const auto baseline = zorvik::RegisterBaseline("Dup", "Same", 1, 1, factory);
  const auto againBaseline = zorvik::RegisterBaseline("Dup", "Same", 1, 1, factory);
  // The member for the value 2 is named Family/2, the very name the plain test below is given;
  // both must stay.
  const auto member = zorvik::RegisterTestFamily("Dup", "Family", 1, 1, {2}, maker);
  const auto plain = zorvik::RegisterTest("Dup", "Family/2", 1, 1, factory);
  // The four are first, second, the family's one member and plain.
  EXPECT_EQ(registry.getTestCount(), tests + 4);
  EXPECT_EQ(registry.getBaselineCount(), baselines + 2);
  first->setRunTime(7);
  EXPECT_NE(second->getRunTime(), 7U);
  EXPECT_EQ(second->getSamples(), 2U);

  // Both are visited, in registration order; the baselines of that name are not.
  std::vector<std::shared_ptr<BenchmarkInfo>> visited;
  registry.forEachTest([&visited](std::shared_ptr<BenchmarkInfo> info) {
    if (info->getGroupName() == "Dup") {
      visited.push_back(info);
    }
  });
  EXPECT_EQ(visited,
            (std::vector<std::shared_ptr<BenchmarkInfo>>{first, second, member[0], plain}));
  EXPECT_EQ(registry.findBaseline("Dup"), baseline);
}

// A list that gives a value twice would make two entries of one name in one
// declaration: it is refused there, and registers nothing.
TEST(Registry, RefusesAListThatGivesAValueTwiceAndRegistersNothing) {
  auto& registry = BenchmarkRegistry::instance();
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const auto maker = [&factory](std::int64_t) { return factory; };
  const auto productMaker = [&factory](const std::vector<std::int64_t>&) { return factory; };
  const std::uint64_t tests = registry.getTestCount();
  const std::uint64_t baselines = registry.getBaselineCount();
  // Each registration is wrapped in a function so that it runs inside the try block below and not
  // while the table is built.
  struct Case {
    std::function<void()> registration;
    std::string error;
  };
  // Two places refuse a repeat, and the message tells which. A braced list such as {8, 4, 8}
  // reaches the registering function, which names the entry and the value; zorvik::Values throws
  // while the arguments are still being evaluated, before any entry is known.
  const Case cases[] = {
      {[&] {
         (void)zorvik::RegisterTestFamily("Rep", "Eights", 1, 1, {8, 4, 8}, maker);
       },
       "zorvik::RegisterTestFamily: Rep.Eights has the value 8 twice"},
      {[&] {
         (void)zorvik::RegisterBaselineFamily("Rep", "Eights", 1, 1, zorvik::Values(8, 8), maker);
       },
       "zorvik::Values: the list holds a value twice"},
      // The second list repeats a value, so two combinations would be one name.
      {[&] {
         (void)zorvik::RegisterBaselineProduct("Rep", "Grid", 1, 1, {{"", ""}, {{1, 2}, {3, 3}}},
                                               productMaker);
       },
       "zorvik::RegisterBaselineProduct: Rep.Grid has the value 3 twice"},
      {[&] {
         (void)zorvik::RegisterTestProduct(
             "Rep", "Grid", 1, 1,
             zorvik::ArgumentsOf(zorvik::Product(zorvik::Values(1, 2), zorvik::Values(3, 3))),
             productMaker);
       },
       "zorvik::Values: the list holds a value twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      c.registration();
      ADD_FAILURE() << "registered";
    } catch (const std::invalid_argument& error) {
      // One side is a std::string, so this compares the text and not two pointers.
      EXPECT_EQ(error.what(), c.error);
    }
  }
  // Catches a registration that adds the members for 8 and 4 before it notices the second 8.
  EXPECT_EQ(registry.getTestCount(), tests);
  EXPECT_EQ(registry.getBaselineCount(), baselines);
}

TEST(Registry, TestVisitMayLookUpBaselines) {
  std::uint64_t found = 0;
  BenchmarkRegistry::instance().forEachTest([&found](std::shared_ptr<BenchmarkInfo> info) {
    // The lookup runs while the visit is still under way, so it would hang if the visit held a
    // lock that the lookup needs.
    if (BenchmarkRegistry::instance().findBaseline(info->getGroupName())) {
      ++found;
    }
  });
  EXPECT_GE(found, 5U);  // Alpha x3 and Beta x2
}

TEST(Registry, ThrowingVisitorStopsTheVisitAndReleasesTheLock) {
  auto& registry = BenchmarkRegistry::instance();
  int visits = 0;
  EXPECT_THROW(registry.forEachTest([&visits](std::shared_ptr<BenchmarkInfo>) {
    // The first entry passes and the second throws. A count of exactly 2 then shows that none of
    // the remaining entries was visited.
    if (++visits == 2) {
      throw std::runtime_error("visitor failed");
    }
  }),
               std::runtime_error);
  EXPECT_EQ(visits, 2);
  // Would deadlock, and time out, if the visit had kept the lock.
  const std::uint64_t before = registry.getTestCount();
  const auto factory = std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  (void)zorvik::RegisterTest("After", "Throw", 1, 1, factory);
  EXPECT_EQ(registry.getTestCount(), before + 1);

  // The same for the other list: the registration after it could not finish if this visit had kept
  // the lock.
  EXPECT_THROW(registry.forEachBaseline([](std::shared_ptr<BenchmarkInfo>) {
    throw std::logic_error("baseline visitor failed");
  }),
               std::logic_error);
  (void)zorvik::RegisterBaseline("After", "ThrowBase", 1, 1, factory);
}

TEST(Registry, RefusesANullFactoryAndRegistersNothing) {
  using Registrar = std::shared_ptr<BenchmarkInfo> (*)(
      const char*, const char*, std::uint64_t, std::uint64_t, std::shared_ptr<zorvik::Factory>);
  // Both registering functions share one signature, so the table can pair each with the member
  // function that counts its list.
  struct Case {
    Registrar registrar;
    std::uint64_t (BenchmarkRegistry::*count)();
    const char* message;
  };
  const Case cases[] = {
      {zorvik::RegisterBaseline, &BenchmarkRegistry::getBaselineCount,
       "zorvik::RegisterBaseline: Null.Base has no factory"},
      {zorvik::RegisterTest, &BenchmarkRegistry::getTestCount,
       "zorvik::RegisterTest: Null.Base has no factory"},
  };
  auto& registry = BenchmarkRegistry::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Calls the counter chosen by the row, taken before the attempt so that the check after the
    // catch shows nothing was added.
    const std::uint64_t before = (registry.*c.count)();
    try {
      (void)c.registrar("Null", "Base", 1, 1, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ((registry.*c.count)(), before);
  }
  EXPECT_EQ(registry.findBaseline("Null"), nullptr);
}

TEST(Registry, EmptyVisitorFailsAtTheFirstEntry) {
  // nullptr becomes an empty std::function, which throws when called and not when passed. The test
  // therefore needs an entry in both lists, which the declarations above provide.
  EXPECT_THROW(BenchmarkRegistry::instance().forEachTest(nullptr), std::bad_function_call);
  EXPECT_THROW(BenchmarkRegistry::instance().forEachBaseline(nullptr), std::bad_function_call);
}

}  // namespace
