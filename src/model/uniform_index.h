// Uniform random indexes that are the same on every platform and library.
#ifndef ZORVIK_SRC_MODEL_UNIFORM_INDEX_H
#define ZORVIK_SRC_MODEL_UNIFORM_INDEX_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace zorvik {
namespace model {

// An index uniform in [0, size), from the engine's output alone: the standard
// distributions' algorithms differ between libraries, the engine's does not.
// Outputs below 2^64 mod size are rejected so that every index has as many.
inline std::size_t UniformIndex(std::mt19937_64& engine, std::size_t size) {
  const std::uint64_t bound = size;
  const std::uint64_t rejected = (0 - bound) % bound;  // 2^64 mod bound
  std::uint64_t draw = engine();
  while (draw < rejected) {
    draw = engine();
  }
  return static_cast<std::size_t>(draw % bound);
}

// Fisher-Yates with UniformIndex, for the same reason: std::shuffle's order
// is the library's own.
template <class T>
void Shuffle(std::vector<T>& items, std::mt19937_64& engine) {
  for (std::size_t left = items.size(); left > 1; --left) {
    std::swap(items[left - 1], items[UniformIndex(engine, left)]);
  }
}

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_UNIFORM_INDEX_H
