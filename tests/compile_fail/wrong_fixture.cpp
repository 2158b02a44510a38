// Fixture declarations that must not compile, chosen by ZORVIK_WRONG_FIXTURE;
// 0 is the well-formed control.
#include "zorvik/registration.h"

#if ZORVIK_WRONG_FIXTURE == 0
class Fine : public zorvik::TestFixture {};
DECLARE_BENCHMARK_F(Right, Fine, Fine, 1, 1) {}

// Only the generated class must be default-constructible: it reaches a
// protected constructor and defines a body left pure.
class OnlyForDerived : public zorvik::TestFixture {
 protected:
  OnlyForDerived() = default;
};
DECLARE_BASELINE_F(Right, Protected, OnlyForDerived, 1, 1) {}

class BodyLeftPure : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override = 0;
};
DECLARE_BENCHMARK_F(Right, Pure, BodyLeftPure, 1, 1) {}
#elif ZORVIK_WRONG_FIXTURE == 1
class Unrelated {
 public:
  virtual ~Unrelated() = default;
};
DECLARE_BENCHMARK_F(Wrong, Unrelated, Unrelated, 1, 1) {}
#elif ZORVIK_WRONG_FIXTURE == 2
class Hidden : zorvik::TestFixture {};
DECLARE_BASELINE_F(Wrong, Hidden, Hidden, 1, 1) {}
#elif ZORVIK_WRONG_FIXTURE == 3
class Unrelated {};
zorvik::GenericFactory<Unrelated> factory;
#elif ZORVIK_WRONG_FIXTURE == 4
class NeedsSize : public zorvik::TestFixture {
 public:
  explicit NeedsSize(int size) : size(size) {}

 protected:
  int size;
};
DECLARE_BENCHMARK_F(Sized, Vector, NeedsSize, 1, 1) { (void)size; }
#endif
