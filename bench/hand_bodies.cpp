// The bodies of the hand-written loop: the demo's two, with its barrier, and
// an empty one.
#include "bodies.h"
#include "hand_loop.h"

namespace zorvik_bench {
namespace {

class HandEmpty : public HandBody {
 public:
  void Call() override { EmptyBody(); }
};

class HandSine : public HandBody {
 public:
  void Call() override { SineOfConstant(); }
};

class HandRandom : public HandBody {
 public:
  void Call() override { SineOfRandom(); }
};

}  // namespace

std::unique_ptr<HandBody> MakeHandEmpty() { return std::make_unique<HandEmpty>(); }
std::unique_ptr<HandBody> MakeHandSine() { return std::make_unique<HandSine>(); }
std::unique_ptr<HandBody> MakeHandRandom() { return std::make_unique<HandRandom>(); }

}  // namespace zorvik_bench
