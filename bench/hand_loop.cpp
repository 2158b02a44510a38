// The hand-written counted loop: the same clock and the same loop shape as
// zorvik's timed run, without a fixture, a factory or a record.
#include "hand_loop.h"

#include "platform/clock.h"

namespace zorvik_bench {

HandBody::~HandBody() = default;

std::uint64_t TimeHandLoop(HandBody* body, std::uint64_t calls) {
  const std::uint64_t start = zorvik::NowNanoseconds();
  for (; calls != 0; --calls) {
    body->Call();
  }
  const std::uint64_t end = zorvik::NowNanoseconds();
  return end - start;
}

}  // namespace zorvik_bench
