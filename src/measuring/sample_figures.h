// The library's access to what a fixture told about its sample.
#ifndef ZORVIK_SRC_MEASURING_SAMPLE_FIGURES_H
#define ZORVIK_SRC_MEASURING_SAMPLE_FIGURES_H

#include <cstdint>

#include "model/user_figures.h"
#include "zorvik/fixture.h"

namespace zorvik {

namespace detail {

struct SampleFiguresAccess {
  [[nodiscard]] static const SampleFigures& Of(const TestFixture& fixture) {
    return fixture.figures;
  }
  [[nodiscard]] static SampleFigures& Of(TestFixture& fixture) { return fixture.figures; }
};

}  // namespace detail

namespace measuring {

// Adds the fixture's figures of one sample of `calls` calls in `nanoseconds`
// to the entry's: every counter gets one value per sample, NaN for a sample
// that did not use it.
void RecordFigures(model::UserFigures& figures, const detail::SampleFigures& sample,
                   std::uint64_t calls, std::uint64_t nanoseconds, std::size_t samplesBefore);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_SAMPLE_FIGURES_H
