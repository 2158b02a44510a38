// The timed fixture that wraps a benchmark body, and the factories that make it.
#ifndef ZORVIK_FIXTURE_H
#define ZORVIK_FIXTURE_H

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "zorvik/counters.h"
#include "zorvik/export.h"

namespace zorvik {

namespace detail {
struct TimedLoops;
struct SampleNumbering;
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
  // then TearDown. Returns the microseconds between the readings.
  std::int64_t Run(std::uint64_t calls);

  // For SetUp: which of its entry's samples this fixture is made for (0 for
  // the first, and for the untimed trials that choose zorvik::kAutoOps), and
  // a seed derived from that index alone. A body that meets the same data in
  // every sample learns it (branches, caches) and reads too fast; data drawn
  // from SampleSeed differs per sample and is the same in every run.
  [[nodiscard]] std::uint64_t SampleIndex() const noexcept { return sampleIndex; }
  [[nodiscard]] std::uint64_t SampleSeed() const noexcept;

 protected:
  virtual void UserBenchmark();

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
  friend struct detail::TimedLoops;
  friend struct detail::SampleNumbering;
  std::uint64_t sampleIndex = 0;
  friend struct detail::SampleFiguresAccess;
  detail::SampleFigures figures;
};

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
    return std::make_shared<T>();
  }
};

}  // namespace zorvik

#endif  // ZORVIK_FIXTURE_H
