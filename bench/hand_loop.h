// Hand-written timed loops, to set against zorvik's own: one of virtual calls,
// and one per body with the body inlined.
#ifndef ZORVIK_BENCH_HAND_LOOP_H
#define ZORVIK_BENCH_HAND_LOOP_H

#include <cstdint>
#include <memory>

namespace zorvik_bench {

// One operation behind a virtual call. The bodies live in hand_bodies.cpp and
// the loop in hand_loop.cpp, so the compiler sees neither from the other.
class HandBody {
 public:
  virtual ~HandBody();
  virtual void Call() = 0;
  // `calls` calls of the body written into a loop of its own, between two
  // readings of zorvik's clock; the nanoseconds between them.
  virtual std::uint64_t TimeInlined(std::uint64_t calls) = 0;
};

std::unique_ptr<HandBody> MakeHandEmpty();
std::unique_ptr<HandBody> MakeHandSine();
std::unique_ptr<HandBody> MakeHandRandom();

// `calls` calls of body->Call() between two readings of zorvik's clock; the
// nanoseconds between them.
std::uint64_t TimeHandLoop(HandBody* body, std::uint64_t calls);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_HAND_LOOP_H
