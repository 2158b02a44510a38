// Visits with an empty visitor, in an executable that declares nothing, so
// both lists start empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "model/registry.h"
#include "zorvik/registration.h"

namespace {

using zorvik::BenchmarkRegistry;

// Gives both lists the same three operations as callables, so one loop can put each list through
// identical steps.
struct ListCase {
  const char* list;
  std::function<void(BenchmarkRegistry::Visitor)> visit;
  std::function<void()> registerOne;
  std::function<std::uint64_t()> count;
};

TEST(EmptyVisitor, IsNeverCalledOnAnEmptyListAndFailsAtTheFirstEntry) {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  // One factory serves both registrations; the lambdas hold it by reference, so it must outlive
  // the cases.
  const std::shared_ptr<zorvik::Factory> factory =
      std::make_shared<zorvik::GenericFactory<zorvik::TestFixture>>();
  const ListCase cases[] = {
      {"benchmarks", [&registry](BenchmarkRegistry::Visitor v) { registry.forEachTest(v); },
       [&factory] { (void)zorvik::RegisterTest("G", "N", 1, 1, factory); },
       [&registry] { return registry.getTestCount(); }},
      {"baselines", [&registry](BenchmarkRegistry::Visitor v) { registry.forEachBaseline(v); },
       [&factory] { (void)zorvik::RegisterBaseline("G", "B", 1, 1, factory); },
       [&registry] { return registry.getBaselineCount(); }},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    // For the second case this also shows that registering a benchmark added nothing to the
    // baselines.
    ASSERT_EQ(c.count(), 0U);
    EXPECT_NO_THROW(c.visit(nullptr));
    EXPECT_NO_THROW(c.visit(BenchmarkRegistry::Visitor{}));

    c.registerOne();
    // Calling an empty std::function throws bad_function_call, so the exception proves that the
    // visit reached the new entry; on the empty list above there was nothing to call it for.
    EXPECT_THROW(c.visit(nullptr), std::bad_function_call);
    // The failed visit released the list's lock.
    EXPECT_EQ(c.count(), 1U);
  }
}

}  // namespace
