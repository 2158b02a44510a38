// Blocks of A B B A and B A A B.
#include "model/balanced_order.h"

namespace zorvik {
namespace model {

std::vector<ProcessStart> BalancedOrder(std::size_t processes) {
  std::vector<ProcessStart> order;
  for (std::size_t block = 0; 2 * block < processes; ++block) {
    const std::size_t first = block % 2;  // the side that opens the block
    const std::size_t index = 2 * block;
    if (index + 1 < processes) {
      order.push_back({first, index, false});
      order.push_back({1 - first, index, false});
      order.push_back({1 - first, index + 1, false});
      order.push_back({first, index + 1, true});
    } else {
      order.push_back({first, index, false});
      order.push_back({1 - first, index, true});
    }
  }
  return order;
}

}  // namespace model
}  // namespace zorvik
