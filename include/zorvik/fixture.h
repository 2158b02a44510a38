// The timed fixture that wraps a benchmark body, and the factories that make it.
#ifndef ZORVIK_FIXTURE_H
#define ZORVIK_FIXTURE_H

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

#include "zorvik/counters.h"
#include "zorvik/export.h"

namespace zorvik {

class TestFixture;

namespace detail {
struct SampleNumbering;

template <class T>
struct TimedLoopOf;

// `calls` calls of the fixture's UserBenchmark between two readings of
// ReadClock; the second reading less the first.
using TimedLoop = std::int64_t (*)(TestFixture& fixture, std::uint64_t calls);

// The clock that TestFixture::Run times with.
[[nodiscard]] ZORVIK_API std::uint64_t ReadClock();

// The process's CPU time in nanoseconds, all its threads together: the clock
// that a sample's CPU time is read with.
[[nodiscard]] ZORVIK_API std::uint64_t ReadCpuTime();

// For a loop that times part of its calls alone: the CPU time (ReadCpuTime)
// over that part, which the sample on this thread keeps as its CPU time in
// place of its own readings around the calls. `paused`: the part holds spans
// that its wall time leaves out.
ZORVIK_API void ReportLoopCpuTime(std::uint64_t nanoseconds, bool paused) noexcept;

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
  // (detail::TimedLoopOf); any other shares the library's. The loop of a final
  // class, as the declaration macros make, inlines the body; any other loop
  // makes a virtual call per call, which costs a nanosecond or two (table 2
  // in bench/README.md).
  std::int64_t Run(std::uint64_t calls);

  // For SetUp: which of its entry's samples this fixture is made for (0 for
  // the first, and for the untimed trials that choose zorvik::kAutoOps), and
  // a seed derived from that index alone. A body that meets the same data in
  // every sample learns it (branches, caches) and reads too fast; data drawn
  // from SampleSeed differs per sample and is the same in every run. Within a
  // sample it is still one input, met call after call and learnt as fast:
  // a body that changes its input needs one per call (CallsPerSample).
  [[nodiscard]] std::uint64_t SampleIndex() const noexcept { return sampleIndex; }
  [[nodiscard]] std::uint64_t SampleSeed() const noexcept;

 protected:
  virtual void UserBenchmark();

  // For a body run by several threads at once (the _MT declarations): the
  // calling thread's place among them, 0 to ThreadCount() - 1, and their
  // number; in SetUp and TearDown, which run on one thread, 0 and their
  // number. 0 and 1 for any other body.
  [[nodiscard]] static int ThreadIndex() noexcept;
  [[nodiscard]] static int ThreadCount() noexcept;

  // Reports how long this call took, for work that the clock around the calls
  // cannot see (a device, another process, an asynchronous call). Once a body
  // reports, each of its samples lasts the sum of the times reported in it,
  // whatever the clock read. A value that is not finite, is negative or is
  // above 1e6 s, or times that add up past 1e6 s in a sample, fail the entry.
  void SetCallTime(double seconds) noexcept;
  // The calls that the coming sample makes, so that SetUp can prepare one
  // input per call; 0 before SetUp.
  [[nodiscard]] std::uint64_t CallsPerSample() const { return figures.calls; }

  // Throughput: what one call handles, in the constructor or SetUp. The entry
  // reports bytes or items per second over its time per call.
  void SetBytesPerCall(std::uint64_t bytes);
  void SetItemsPerCall(std::uint64_t items);
  // The entry's label in the JSON and the summary.
  void SetLabel(const std::string& text);
  // A counter of this sample, 0 at first, that SetUp or the body adds to; take
  // the reference in SetUp rather than looking the name up on every call. The
  // kind is given by the first use in the fixture; a later use with another
  // kind, an empty name, or a name that the JSON uses for its own figures
  // ("real_time", "iterations", ...) throws std::invalid_argument.
  double& Counter(const std::string& name, CounterKind kind = CounterKind::PerCall);

 private:
  template <class T>
  friend struct detail::TimedLoopOf;
  friend struct detail::SampleNumbering;
  std::uint64_t sampleIndex = 0;
  friend struct detail::SampleFiguresAccess;
  detail::SampleFigures figures;
};

namespace detail {

// Keeps a counted loop in place whatever its body: the compiler must have
// `count` in a register at this point of every turn, so it can neither work
// out the number of turns nor drop a loop whose body does nothing. It emits no
// instruction.
inline void KeepCount(std::uint64_t& count) {
#if defined(__GNUC__) || defined(__clang__)
  asm volatile("" : "+r"(count));
#elif defined(_MSC_VER)
  (void)count;
  _ReadWriteBarrier();
#endif
}

// The timed loop of the fixture class T. The body of a final class that has
// the loop for a friend is called directly, so the compiler can inline it and the loop costs about
// one cycle a call, as a loop written by hand around the body does. Any other class's body is
// called through the virtual table, since the fixture may be of a class derived from T. A processor
// predicts an indirect call from its address and from what it called there before: a call site that
// has called one body and then another calls the first one slower from then on (bench/README.md,
// table 8). With a loop per class, no call site of UserBenchmark calls two
// bodies.
template <class T>
struct TimedLoopOf {
  // Whether this loop may call U's own body: true where U names this loop its
  // friend, as the declaration macros' classes do; the body is protected.
  template <class U>
  static auto Reaches(U& body, int) -> decltype(body.U::UserBenchmark(), std::true_type{});
  template <class U>
  static std::false_type Reaches(U& body, long);
  static constexpr bool kDirect =
      std::is_final<T>::value && decltype(Reaches<T>(std::declval<T&>(), 0))::value;

#if defined(__GNUC__) && !defined(__clang__)
  // g++ guesses the body when it sees one override only (in the library's own
  // loop, or in a whole program under LTO) and would add a load and a compare
  // to every call.
  __attribute__((optimize("no-devirtualize-speculatively")))
#endif
  static std::int64_t
  Time(TestFixture& fixture, std::uint64_t calls) {
    // Never written. Each class's loop reads an object of its own, writable so
    // that no linker merges two of them: two loops can be the same code
    // otherwise (two classes' virtual calls, or two equal inlined bodies), and
    // identical code folding (gold's and lld's --icf=all, MSVC's /OPT:ICF)
    // would make them one.
    static volatile unsigned char own = 0;
    (void)own;
    if constexpr (kDirect) {
      // The fixture is of class T: its loop is chosen by its dynamic type.
      T& body = static_cast<T&>(fixture);
      const std::uint64_t start = ReadClock();
      for (; calls != 0; --calls) {
        body.T::UserBenchmark();
        KeepCount(calls);
      }
      const std::uint64_t end = ReadClock();
      return static_cast<std::int64_t>(end - start);
    } else {
      // Read back through a volatile, the object is unknown to the optimiser:
      // every call stays a virtual call that it cannot inline or hoist.
      TestFixture* volatile hidden = &fixture;
      TestFixture* const body = hidden;
      const std::uint64_t start = ReadClock();
      for (; calls != 0; --calls) {
        body->UserBenchmark();
      }
      const std::uint64_t end = ReadClock();
      return static_cast<std::int64_t>(end - start);
    }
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
