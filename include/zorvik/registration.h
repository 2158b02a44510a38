// Registration of baselines and benchmarks, and the declaration macros.
#ifndef ZORVIK_REGISTRATION_H
#define ZORVIK_REGISTRATION_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "zorvik/benchmark_info.h"
#include "zorvik/export.h"
#include "zorvik/fixture.h"
#include "zorvik/threads.h"

namespace zorvik {

// Given as the calls per sample (ops), zorvik chooses them itself: before its
// samples, an entry is timed with growing numbers of calls until one sample
// lasts about the target time (10 ms unless Main's --sample-time says
// otherwise), and that number of calls is its ops from then on.
constexpr std::uint64_t kAutoOps = std::numeric_limits<std::uint64_t>::max();

// Both append a new record to their list and return it. Names must be
// non-null, zero-terminated texts. A group and name registered again is an
// entry of its own; zorvik::Main refuses to run two entries of one name. A
// null factory throws std::invalid_argument and registers nothing.
ZORVIK_API std::shared_ptr<BenchmarkInfo> RegisterBaseline(const char* groupName,
                                                           const char* benchmarkName,
                                                           std::uint64_t samples, std::uint64_t ops,
                                                           std::shared_ptr<Factory> factory);
ZORVIK_API std::shared_ptr<BenchmarkInfo> RegisterTest(const char* groupName,
                                                       const char* benchmarkName,
                                                       std::uint64_t samples, std::uint64_t ops,
                                                       std::shared_ptr<Factory> factory);

// The same for a body that runs on several threads at once: one record per
// thread count, in the list's order, each named "benchmarkName/threads:N". An
// empty list, a count below 1 or a count twice throws std::invalid_argument
// and registers nothing.
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaseline(
    const char* groupName, const char* benchmarkName, std::uint64_t samples, std::uint64_t ops,
    std::shared_ptr<Factory> factory, const Threads& threads);
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTest(
    const char* groupName, const char* benchmarkName, std::uint64_t samples, std::uint64_t ops,
    std::shared_ptr<Factory> factory, const Threads& threads);

// Compile-time judges of a declaration's arguments; nothing here runs.
namespace detail {

// True when `part`, a stringised group or name, pastes into a class name: one
// or more letters, digits and '_'. A leading digit is allowed, since the part
// follows a '_' in the class name. Bytes of UTF-8 characters are left to the
// compiler, which takes them in identifiers. It takes the string literal as the
// array it is: a std::string_view over it makes g++ -O0 emit code for a check
// that never runs.
// NOLINTBEGIN(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays)
template <std::size_t size>
constexpr bool IsNamePart(const char (&part)[size]) {
  for (std::size_t i = 0; i + 1 < size; ++i) {
    const char c = part[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_' && static_cast<unsigned char>(c) < 0x80) {
      return false;
    }
  }
  return size > 1;
}
// NOLINTEND(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays)

// True unless `count`, a constant samples or ops value, is negative. Floating
// types are refused by their type alone, before this; a class type is taken as
// it converts, unread.
template <class T>
constexpr bool IsCount(const T& count) {
  if constexpr (std::is_enum<T>::value) {
    return IsCount(static_cast<std::underlying_type_t<T>>(count));
  } else if constexpr (std::is_integral<T>::value && std::is_signed<T>::value) {
    return count >= 0;
  } else {
    return true;
  }
}

// Notes on each record how the translation unit that declared it was built,
// which the library's own build type does not tell: the declaration macros
// pass ZORVIK_BUILD_OPTIMISED and ZORVIK_BUILD_NDEBUG as the user's compiler
// saw them. Returns its argument.
ZORVIK_API std::shared_ptr<BenchmarkInfo> NoteBuild(std::shared_ptr<BenchmarkInfo> record,
                                                    bool optimised, bool ndebug);
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> NoteBuild(
    std::vector<std::shared_ptr<BenchmarkInfo>> records, bool optimised, bool ndebug);

}  // namespace detail

}  // namespace zorvik

// Whether the including translation unit is optimised: g++ and clang define
// __OPTIMIZE__ at -O1 and above. MSVC has no such macro; its debug
// configurations define _DEBUG (the debug runtime), which stands in for it.
#if defined(__OPTIMIZE__) || (defined(_MSC_VER) && !defined(__clang__) && !defined(_DEBUG))
#define ZORVIK_BUILD_OPTIMISED true
#else
#define ZORVIK_BUILD_OPTIMISED false
#endif
#ifdef NDEBUG
#define ZORVIK_BUILD_NDEBUG true
#else
#define ZORVIK_BUILD_NDEBUG false
#endif

// True when the compiler can see `value`'s value at compile time. With false,
// ZORVIK_CHECK_COUNT leaves the value alone, so a run-time value compiles as
// before. MSVC has no such built-in, and C++17 no other way to ask whether an
// expression is constant without failing on one that is not: there only the
// type is judged, and a negative constant passes.
#if defined(__GNUC__) || defined(__clang__)
#define ZORVIK_IS_CONSTANT(value) __builtin_constant_p(value)
#else
#define ZORVIK_IS_CONSTANT(value) false
#endif

// One error message of a declaration: "DECLARE_BENCHMARK(Group, Name): text".
#define ZORVIK_FAULT(macro, group, name, text) #macro "(" #group ", " #name "): " text

// Stops a samples or ops argument that is negative or fractional. A floating
// type is refused outright, whatever its value: it is truncated on the way to
// the unsigned parameter. Both checks are compile-time only; the argument is
// still evaluated once, by the registration.
#define ZORVIK_CHECK_COUNT(macro, group, name, what, count)                                        \
  static_assert(!::std::is_floating_point<::std::decay_t<decltype(count)>>::value,                 \
                ZORVIK_FAULT(macro, group, name,                                                   \
                             what " must be a whole number of 0 or more, written as an integer")); \
  static_assert(!ZORVIK_IS_CONSTANT(count) || ::zorvik::detail::IsCount(count),                    \
                ZORVIK_FAULT(macro, group, name, what " must be a whole number of 0 or more"))

// Generates the fixture class `prefix_group_name` derived from `base`, with the
// checks of a declaration; the entry and family macros add the registration and
// the head of the UserBenchmark definition. The class is final, so that its
// timed loop (detail::TimedLoopOf) calls the body directly and can inline it.
// A base class cannot be written in parentheses, so `base` stands bare.
//
// The checks make the first error of a wrong declaration say what to change,
// each placed before the code that would fail first. The empty struct's
// redefinition stops a second declaration whose group and name, joined by '_',
// give the same class name, as (A_B, C) and (A, B_C) do; unlike a constant, it
// never takes storage. The default-constructibility check judges the generated
// class, which can reach a protected constructor or define a body that the
// fixture leaves pure.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_CHECK_DECLARATION(macro, prefix, group, name, samples, ops)                   \
  static_assert(::zorvik::detail::IsNamePart(#group) && ::zorvik::detail::IsNamePart(#name), \
                ZORVIK_FAULT(macro, group, name,                                             \
                             "group and name must be identifiers (letters, digits, _)"));    \
  ZORVIK_CHECK_COUNT(macro, group, name, "samples", samples);                                \
  ZORVIK_CHECK_COUNT(macro, group, name, "ops", ops);                                        \
  struct prefix##_##group##_##name##_already_declared_group_and_name_joined_by_underscore_collide {}

#define ZORVIK_DECLARE_CLASS(macro, prefix, base, group, name, samples, ops) \
  ZORVIK_CHECK_DECLARATION(macro, prefix, group, name, samples, ops);        \
  class prefix##_##group##_##name final : public base {                      \
    template <class>                                                         \
    friend struct ::zorvik::detail::TimedLoopOf;                             \
                                                                             \
   protected:                                                                \
    void UserBenchmark() override;                                           \
  };                                                                         \
  static_assert(                                                             \
      ::std::is_default_constructible<prefix##_##group##_##name>::value,     \
      ZORVIK_FAULT(macro, group, name, "the fixture " #base " must be default-constructible"))

// The class, a static handle that registers it during static initialisation,
// and the head of its UserBenchmark definition; the brace block after the macro
// is the body. The handle's name derives from the class name.
#define ZORVIK_DECLARE_ENTRY(macro, prefix, registrar, base, group, name, samples, ops)        \
  ZORVIK_DECLARE_CLASS(macro, prefix, base, group, name, samples, ops);                        \
  static const ::std::shared_ptr<::zorvik::BenchmarkInfo> prefix##_##group##_##name##_handle = \
      ::zorvik::detail::NoteBuild(                                                             \
          ::zorvik::registrar(                                                                 \
              #group, #name, (samples), (ops),                                                 \
              ::std::shared_ptr<::zorvik::Factory>(                                            \
                  ::std::make_shared<::zorvik::GenericFactory<prefix##_##group##_##name>>())), \
          ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG);                                        \
  void prefix##_##group##_##name::UserBenchmark()
// NOLINTEND(bugprone-macro-parentheses)

// DECLARE_BASELINE(group, name, samples, ops) { body }: samples 0 samples
// automatically, any other value is the fixed number of samples; ops is the
// number of body calls per sample. Group and name are identifiers; samples and
// ops are whole numbers of 0 or more, of an integer type.
#define DECLARE_BASELINE(group, name, samples, ops)                            \
  ZORVIK_DECLARE_ENTRY(DECLARE_BASELINE, ZorvikUserBaseline, RegisterBaseline, \
                       ::zorvik::TestFixture, group, name, samples, ops)

// DECLARE_BENCHMARK(group, name, samples, ops) { body }: compared with the first
// baseline of the same group.
#define DECLARE_BENCHMARK(group, name, samples, ops)                         \
  ZORVIK_DECLARE_ENTRY(DECLARE_BENCHMARK, ZorvikUserBenchmark, RegisterTest, \
                       ::zorvik::TestFixture, group, name, samples, ops)

// DECLARE_BASELINE_F(group, name, fixture, samples, ops) { body } and
// DECLARE_BENCHMARK_F(...): as the plain forms, but the generated class derives
// from `fixture`, a class derived publicly from zorvik::TestFixture. The body
// sees the fixture's protected members, and the fixture's SetUp and TearDown
// run once per sample, outside the timed span.
#define DECLARE_BASELINE_F(group, name, fixture, samples, ops)                                   \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BASELINE_F);                                             \
  ZORVIK_DECLARE_ENTRY(DECLARE_BASELINE_F, ZorvikUserBaseline, RegisterBaseline, fixture, group, \
                       name, samples, ops)

#define DECLARE_BENCHMARK_F(group, name, fixture, samples, ops)                                \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BENCHMARK_F);                                          \
  ZORVIK_DECLARE_ENTRY(DECLARE_BENCHMARK_F, ZorvikUserBenchmark, RegisterTest, fixture, group, \
                       name, samples, ops)

// The threaded forms: the handle holds one record per thread count.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_DECLARE_THREADED_ENTRY(macro, prefix, registrar, base, group, name, samples, ops, \
                                      threads)                                                   \
  ZORVIK_DECLARE_CLASS(macro, prefix, base, group, name, samples, ops);                          \
  static const ::std::vector<::std::shared_ptr<::zorvik::BenchmarkInfo>>                         \
      prefix##_##group##_##name##_handles = ::zorvik::detail::NoteBuild(                         \
          ::zorvik::registrar(                                                                   \
              #group, #name, (samples), (ops),                                                   \
              ::std::shared_ptr<::zorvik::Factory>(                                              \
                  ::std::make_shared<::zorvik::GenericFactory<prefix##_##group##_##name>>()),    \
              (threads)),                                                                        \
          ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG);                                          \
  void prefix##_##group##_##name::UserBenchmark()
// NOLINTEND(bugprone-macro-parentheses)

// DECLARE_BASELINE_MT(group, name, samples, ops, zorvik::Threads(1, 2, 4))
// { body } and DECLARE_BENCHMARK_MT(...): an entry per thread count, named
// "name/threads:N". A sample runs SetUp once, then each of N threads makes
// ops calls, all released together; it lasts until the last thread finishes.
// The body sees ThreadIndex() and ThreadCount(). A benchmark compares with
// its group's baseline of the same thread count when there is one.
#define DECLARE_BASELINE_MT(group, name, samples, ops, threads)                            \
  ZORVIK_DECLARE_THREADED_ENTRY(DECLARE_BASELINE_MT, ZorvikUserBaseline, RegisterBaseline, \
                                ::zorvik::TestFixture, group, name, samples, ops, threads)

#define DECLARE_BENCHMARK_MT(group, name, samples, ops, threads)                         \
  ZORVIK_DECLARE_THREADED_ENTRY(DECLARE_BENCHMARK_MT, ZorvikUserBenchmark, RegisterTest, \
                                ::zorvik::TestFixture, group, name, samples, ops, threads)

// DECLARE_BASELINE_MTF(group, name, fixture, samples, ops, threads) and
// DECLARE_BENCHMARK_MTF(...): the threaded forms with a fixture, whose SetUp
// and TearDown run once per sample, on the run's own thread.
#define DECLARE_BASELINE_MTF(group, name, fixture, samples, ops, threads)                   \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BASELINE_MTF);                                      \
  ZORVIK_DECLARE_THREADED_ENTRY(DECLARE_BASELINE_MTF, ZorvikUserBaseline, RegisterBaseline, \
                                fixture, group, name, samples, ops, threads)

#define DECLARE_BENCHMARK_MTF(group, name, fixture, samples, ops, threads)                         \
  ZORVIK_CHECK_FIXTURE(fixture, DECLARE_BENCHMARK_MTF);                                            \
  ZORVIK_DECLARE_THREADED_ENTRY(DECLARE_BENCHMARK_MTF, ZorvikUserBenchmark, RegisterTest, fixture, \
                                group, name, samples, ops, threads)

// Stops a wrong fixture with one plain message before the errors that the
// generated class would raise. A type name cannot stand in parentheses there.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_CHECK_FIXTURE(fixture, macro)                                    \
  static_assert(::std::is_convertible<fixture*, ::zorvik::TestFixture*>::value, \
                #macro ": the fixture " #fixture " must derive publicly from zorvik::TestFixture")
// NOLINTEND(bugprone-macro-parentheses)

#endif  // ZORVIK_REGISTRATION_H
