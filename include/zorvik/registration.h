// Registration of baselines and benchmarks, and the declaration macros.
#ifndef ZORVIK_REGISTRATION_H
#define ZORVIK_REGISTRATION_H

#include <cstdint>
#include <memory>
#include <type_traits>

#include "zorvik/benchmark_info.h"
#include "zorvik/export.h"
#include "zorvik/fixture.h"

namespace zorvik {

// Both append a new record to their list and return it. Names must be
// non-null, zero-terminated texts. A null factory throws std::invalid_argument
// and registers nothing.
ZORVIK_API std::shared_ptr<BenchmarkInfo> RegisterBaseline(const char* groupName,
                                                           const char* benchmarkName,
                                                           std::uint64_t samples, std::uint64_t ops,
                                                           std::shared_ptr<Factory> factory);
ZORVIK_API std::shared_ptr<BenchmarkInfo> RegisterTest(const char* groupName,
                                                       const char* benchmarkName,
                                                       std::uint64_t samples, std::uint64_t ops,
                                                       std::shared_ptr<Factory> factory);

}  // namespace zorvik

// Generates the fixture class `prefix_group_name` derived from `base`, a static
// handle that registers it during static initialisation, and the head of its
// UserBenchmark definition; the brace block after the macro is the body. The
// handle's name derives from the class name, which is already unique. A base
// class cannot be written in parentheses, so `base` stands bare.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_DECLARE_ENTRY(prefix, registrar, base, group, name, samples, ops)               \
  class prefix##_##group##_##name : public base {                                              \
   protected:                                                                                  \
    void UserBenchmark() override;                                                             \
  };                                                                                           \
  static const ::std::shared_ptr<::zorvik::BenchmarkInfo> prefix##_##group##_##name##_handle = \
      ::zorvik::registrar(                                                                     \
          #group, #name, (samples), (ops),                                                     \
          ::std::shared_ptr<::zorvik::Factory>(                                                \
              ::std::make_shared<::zorvik::GenericFactory<prefix##_##group##_##name>>()));     \
  void prefix##_##group##_##name::UserBenchmark()
// NOLINTEND(bugprone-macro-parentheses)

// DECLARE_BASELINE(group, name, samples, ops) { body }: samples 0 samples
// automatically, any other value is the fixed number of samples; ops is the
// number of body calls per sample.
#define DECLARE_BASELINE(group, name, samples, ops)                                              \
  ZORVIK_DECLARE_ENTRY(ZorvikUserBaseline, RegisterBaseline, ::zorvik::TestFixture, group, name, \
                       samples, ops)

// DECLARE_BENCHMARK(group, name, samples, ops) { body }: compared with the first
// baseline of the same group.
#define DECLARE_BENCHMARK(group, name, samples, ops)                                          \
  ZORVIK_DECLARE_ENTRY(ZorvikUserBenchmark, RegisterTest, ::zorvik::TestFixture, group, name, \
                       samples, ops)

// DECLARE_BASELINE_F(group, name, fixture, samples, ops) { body } and
// DECLARE_BENCHMARK_F(...): as the plain forms, but the generated class derives
// from `fixture`, a class derived publicly from zorvik::TestFixture. The body
// sees the fixture's protected members, and the fixture's SetUp and TearDown
// run once per sample, outside the timed span.
#define DECLARE_BASELINE_F(group, name, fixture, samples, ops) \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BASELINE_F);           \
  ZORVIK_DECLARE_ENTRY(ZorvikUserBaseline, RegisterBaseline, fixture, group, name, samples, ops)

#define DECLARE_BENCHMARK_F(group, name, fixture, samples, ops) \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BENCHMARK_F);           \
  ZORVIK_DECLARE_ENTRY(ZorvikUserBenchmark, RegisterTest, fixture, group, name, samples, ops)

// Stops a wrong fixture with one plain message before the errors that the
// generated class would raise. A type name cannot stand in parentheses there.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_CHECK_FIXTURE(fixture, macro)                                    \
  static_assert(::std::is_convertible<fixture*, ::zorvik::TestFixture*>::value, \
                #macro ": the fixture " #fixture " must derive publicly from zorvik::TestFixture")
// NOLINTEND(bugprone-macro-parentheses)

#endif  // ZORVIK_REGISTRATION_H
