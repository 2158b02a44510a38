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

 protected:
  virtual void UserBenchmark();

  // For a body run by several threads at once (the _MT declarations): the
  // calling thread's place among them, 0 to ThreadCount() - 1, and their
  // number. 0 and 1 for any other body.
  [[nodiscard]] static int ThreadIndex() noexcept;
  [[nodiscard]] static int ThreadCount() noexcept;

  // Reports how long this call took, for work that the clock around the calls
  // cannot see (a device, another process, an asynchronous call). Once a body
  // reports, each of its samples lasts the sum of the times reported in it,
  // whatever the clock read.
  void SetCallTime(double seconds) noexcept;

 private:
  friend struct detail::TimedLoops;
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
