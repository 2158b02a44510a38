// zorvik fixtures around the shared bodies, for the programs that register them.
#ifndef ZORVIK_BENCH_BODY_FIXTURES_H
#define ZORVIK_BENCH_BODY_FIXTURES_H

#include "bodies.h"
#include "zorvik/fixture.h"

namespace zorvik_bench {

// Final, with the timed loop for a friend, as the declaration macros make
// their classes: the loop inlines the body.
class EmptyFixture final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override { EmptyBody(); }
};

class SineFixture final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override { SineOfConstant(); }
};

class RandomFixture final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override { SineOfRandom(); }
};

// Open to derived classes, as a fixture class written by hand may be: its
// loop calls the body through the virtual table.
class OpenEmptyFixture : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { EmptyBody(); }
};

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_BODY_FIXTURES_H
