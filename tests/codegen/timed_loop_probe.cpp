// A fixture class whose body the compiler sees, final, and its timed loop,
// compiled at -O2 and disassembled by check_generated_code.cmake: the body
// stays behind a virtual call of its own in the loop.
#include "zorvik/fixture.h"

extern "C" {
int zorvik_probe_sink = 0;
}

namespace {

class Seen final : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { zorvik_probe_sink = 0x2468; }
};

}  // namespace

// Its address taken, the loop stands as a function of its own.
extern "C" {
zorvik::detail::TimedLoop zorvik_probe_timed_loop = &zorvik::detail::TimedLoopOf<Seen>::Time;
}
