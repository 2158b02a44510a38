// The timed fixture that wraps a benchmark body, and the factories that make it.
#ifndef ZORVIK_FIXTURE_H
#define ZORVIK_FIXTURE_H

#include <cstdint>
#include <memory>
#include <type_traits>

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

 private:
  friend struct detail::TimedLoops;
  friend struct detail::SampleNumbering;
  std::uint64_t sampleIndex = 0;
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
