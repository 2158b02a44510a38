// zorvik fixtures around the shared bodies, for the programs that register them.
#ifndef ZORVIK_BENCH_BODY_FIXTURES_H
#define ZORVIK_BENCH_BODY_FIXTURES_H

#include "bodies.h"
#include "zorvik/fixture.h"

namespace zorvik_bench {

class EmptyFixture : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { EmptyBody(); }
};

class SineFixture : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { SineOfConstant(); }
};

class RandomFixture : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { SineOfRandom(); }
};

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_BODY_FIXTURES_H
