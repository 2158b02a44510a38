// Fixture classes whose bodies the compiler sees, one final and one open to
// derived classes, and their timed loops, compiled at -O2 and disassembled by
// check_generated_code.cmake: the final class's body is inlined into its loop,
// the open class's body stays behind a virtual call of its own.
#include "zorvik/fixture.h"

extern "C" {
int zorvik_probe_sink = 0;
}

namespace {

class Seen final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override { zorvik_probe_sink = 0x2468; }
};

class Open : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { zorvik_probe_sink = 0x1357; }
};

class Empty final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override {}
};

// Final, but without the loop for a friend: the loop cannot name its body, and
// calls it through the virtual table.
class Stranger final : public zorvik::TestFixture {
 protected:
  void UserBenchmark() override { zorvik_probe_sink = 0x1357; }
};

}  // namespace

// Their addresses taken, the loops stand as functions of their own.
extern "C" {
zorvik::detail::TimedLoop zorvik_probe_timed_loop = &zorvik::detail::TimedLoopOf<Seen>::Time;
zorvik::detail::TimedLoop zorvik_probe_open_loop = &zorvik::detail::TimedLoopOf<Open>::Time;
zorvik::detail::TimedLoop zorvik_probe_empty_loop = &zorvik::detail::TimedLoopOf<Empty>::Time;
zorvik::detail::TimedLoop zorvik_probe_stranger_loop = &zorvik::detail::TimedLoopOf<Stranger>::Time;
}
