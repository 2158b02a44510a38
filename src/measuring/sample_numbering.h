// Tells a fixture which of its entry's samples it is made for.
#ifndef ZORVIK_SRC_MEASURING_SAMPLE_NUMBERING_H
#define ZORVIK_SRC_MEASURING_SAMPLE_NUMBERING_H

#include <cstdint>

#include "zorvik/fixture.h"

namespace zorvik {
namespace detail {

struct SampleNumbering {
  static void Set(TestFixture& fixture, std::uint64_t index) noexcept {
    fixture.sampleIndex = index;
  }
};

}  // namespace detail
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_SAMPLE_NUMBERING_H
