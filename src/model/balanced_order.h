// The order in which two programs' processes run: balanced blocks, so that a
// slow spell of the host falls on both sides alike.
#ifndef ZORVIK_SRC_MODEL_BALANCED_ORDER_H
#define ZORVIK_SRC_MODEL_BALANCED_ORDER_H

#include <cstddef>

namespace zorvik {
namespace model {

// One process start: its side (0 before, 1 after) and its number on that side.
struct ProcessStart {
  std::size_t side;
  std::size_t index;
  // Whether the start ends a block, after which both sides have run as often.
  bool endsBlock;
};

// Start number `start` (from 0, below 2 * `processes`) of `processes` starts
// a side, in blocks of four: A B B A, then B A A B, and so on, a last block of
// two (A B or B A) for an odd count. Process i of one side pairs with process
// i of the other; both run in one block, and a drift that is linear over the
// block slows each side's two alike.
[[nodiscard]] ProcessStart BalancedStart(std::size_t start, std::size_t processes);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_BALANCED_ORDER_H
