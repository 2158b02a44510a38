// Fixture declarations that must not compile, chosen by ZORVIK_WRONG_FIXTURE;
// 0 is the well-formed control.
#include "zorvik/registration.h"

#if ZORVIK_WRONG_FIXTURE == 0
class Fine : public zorvik::TestFixture {};
DECLARE_BENCHMARK_F(Right, Fine, Fine, 1, 1) {}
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
#endif
