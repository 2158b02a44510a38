// The timed fixture that wraps a benchmark body, and the factories that make it.
#ifndef ZORVIK_FIXTURE_H
#define ZORVIK_FIXTURE_H

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "zorvik/export.h"

namespace zorvik {

class TestFixture;

namespace detail {

template <class T>
struct TimedLoopOf;

// `calls` calls of the fixture's UserBenchmark between two readings of
// ReadClock; the second reading less the first.
using TimedLoop = std::int64_t (*)(TestFixture& fixture, std::uint64_t calls);

// The clock that TestFixture::Run times with.
[[nodiscard]] ZORVIK_API std::uint64_t ReadClock();

// From now on TestFixture::Run times the fixtures of class `type` with `loop`;
// the first loop added for a class stays.
ZORVIK_API void AddTimedLoop(const std::type_info& type, TimedLoop loop);

}  // namespace detail

// One body under measurement. Derived classes override UserBenchmark with one
// operation of the measured code, and optionally SetUp and TearDown, which run
// outside the timed span.
class ZORVIK_API TestFixture {
 public:
  virtual ~TestFixture();

  virtual void SetUp();
  virtual void TearDown();

  TestFixture() = default;
  TestFixture(const TestFixture&) = default;
  TestFixture& operator=(const TestFixture&) = default;

  // SetUp, then `calls` calls of UserBenchmark between two clock readings,
  // then TearDown. Returns the microseconds between the readings. A class made
  // by GenericFactory or ParamFactory is timed by a loop of its own
  // (detail::TimedLoopOf); any other shares the library's.
  std::int64_t Run(std::uint64_t calls);

 protected:
  virtual void UserBenchmark();

 private:
  template <class T>
  friend struct detail::TimedLoopOf;
};

namespace detail {

// The timed loop of the fixture class T. A processor predicts an indirect call
// from its address and from what it called there before: a call site that has
// called one body and then another calls the first one slower from then on
// (bench/README.md, table 8). With a loop per class, no call site of
// UserBenchmark calls two bodies.
template <class T>
struct TimedLoopOf {
#if defined(__GNUC__) && !defined(__clang__)
  // g++ guesses the body when it sees one override only (in the library's own
  // loop, or in a whole program under LTO) and would add a load and a compare
  // to every call.
  __attribute__((optimize("no-devirtualize-speculatively")))
#endif
  static std::int64_t
  Time(TestFixture& fixture, std::uint64_t calls) {
    // Read back through a volatile, the object is unknown to the optimiser:
    // every call stays a virtual call that it cannot inline or hoist.
    TestFixture* volatile hidden = &fixture;
    TestFixture* const body = hidden;
    // Never written. Each class's loop reads an object of its own, writable so
    // that no linker merges two of them: the loops are the same code otherwise,
    // and identical code folding (gold's and lld's --icf=all, MSVC's /OPT:ICF)
    // would make them one.
    static volatile unsigned char own = 0;
    (void)own;
    const std::uint64_t start = ReadClock();
    for (; calls != 0; --calls) {
      body->UserBenchmark();
    }
    const std::uint64_t end = ReadClock();
    return static_cast<std::int64_t>(end - start);
  }
};

// A new T, after its class's loop has been added.
template <class T>
std::shared_ptr<T> MakeTimedFixture() {
  static const bool added = (AddTimedLoop(typeid(T), &TimedLoopOf<T>::Time), true);
  (void)added;
  return std::make_shared<T>();
}

}  // namespace detail

// Makes a fresh fixture for every sample.
class ZORVIK_API Factory {
 public:
  virtual ~Factory();

  [[nodiscard]] virtual std::shared_ptr<TestFixture> MakeFixture() = 0;

  Factory() = default;
  Factory(const Factory&) = default;
  Factory& operator=(const Factory&) = default;
};

template <class T>
class GenericFactory : public Factory {
  static_assert(std::is_convertible<T*, TestFixture*>::value,
                "GenericFactory<T>: T must derive publicly from zorvik::TestFixture");
  static_assert(std::is_default_constructible<T>::value,
                "GenericFactory<T>: T must be default-constructible");

 public:
  [[nodiscard]] std::shared_ptr<TestFixture> MakeFixture() override {
    return detail::MakeTimedFixture<T>();
  }
};

}  // namespace zorvik

#endif  // ZORVIK_FIXTURE_H
