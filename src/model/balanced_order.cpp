// Blocks of A B B A and B A A B.
#include "model/balanced_order.h"

namespace zorvik {
namespace model {

ProcessStart BalancedStart(std::size_t start, std::size_t processes) {
  const std::size_t block = start / 4;
  const std::size_t place = start % 4;
  const std::size_t first = block % 2;  // the side that opens the block
  const std::size_t index = 2 * block;
  if (index + 1 >= processes) {  // the last block of an odd count: two starts
    return {place == 0 ? first : 1 - first, index, place == 1};
  }
  switch (place) {
    case 0:
      return {first, index, false};
    case 1:
      return {1 - first, index, false};
    case 2:
      return {1 - first, index + 1, false};
    default:
      return {first, index + 1, true};
  }
}

}  // namespace model
}  // namespace zorvik
