// The bodies of the hand-written loop: the demo's two, with its barrier, and
// an empty one.
#include "bodies.h"
#include "hand_loop.h"
#include "platform/clock.h"

namespace zorvik_bench {
namespace {

// The loop a user would write around an inlined body: the empty asm keeps
// the count in a register each turn, so the compiler keeps the loop.
template <class Body>
std::uint64_t InlinedLoop(Body body, std::uint64_t calls) {
  const std::uint64_t start = zorvik::NowNanoseconds();
  for (; calls != 0; --calls) {
    body();
    asm volatile("" : "+r"(calls));
  }
  const std::uint64_t end = zorvik::NowNanoseconds();
  return end - start;
}

class HandEmpty : public HandBody {
 public:
  void Call() override { EmptyBody(); }
  std::uint64_t TimeInlined(std::uint64_t calls) override {
    return InlinedLoop([] { EmptyBody(); }, calls);
  }
};

class HandSine : public HandBody {
 public:
  void Call() override { SineOfConstant(); }
  std::uint64_t TimeInlined(std::uint64_t calls) override {
    return InlinedLoop([] { SineOfConstant(); }, calls);
  }
};

class HandRandom : public HandBody {
 public:
  void Call() override { SineOfRandom(); }
  std::uint64_t TimeInlined(std::uint64_t calls) override {
    return InlinedLoop([] { SineOfRandom(); }, calls);
  }
};

}  // namespace

std::unique_ptr<HandBody> MakeHandEmpty() { return std::make_unique<HandEmpty>(); }
std::unique_ptr<HandBody> MakeHandSine() { return std::make_unique<HandSine>(); }
std::unique_ptr<HandBody> MakeHandRandom() { return std::make_unique<HandRandom>(); }

}  // namespace zorvik_bench
