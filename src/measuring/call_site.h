// Which copy of the timed loop runs a fixture's calls.
#ifndef ZORVIK_SRC_MEASURING_CALL_SITE_H
#define ZORVIK_SRC_MEASURING_CALL_SITE_H

#include <cstddef>
#include <typeinfo>

namespace zorvik {
namespace runner {

// Copies of the timed loop, each its own call site of UserBenchmark.
constexpr std::size_t kCallSites = 64;

// The copy for fixtures of `type`. Classes take a copy each in the order of
// their first timed run, so that no call site sees two bodies; past
// kCallSites classes they share the copies in turn.
[[nodiscard]] std::size_t CallSiteOf(const std::type_info& type);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_CALL_SITE_H
