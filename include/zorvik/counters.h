// What a fixture tells about its samples beside their time: the calls of the
// coming sample, throughput, its own counters and a label.
#ifndef ZORVIK_COUNTERS_H
#define ZORVIK_COUNTERS_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zorvik {

// How a counter's sum over one sample is reported.
enum class CounterKind {
  PerCall,    // divided by the sample's calls
  PerSecond,  // divided by the sample's time
  PerSample,  // as it is
};

namespace detail {

struct SampleFiguresAccess;

struct CounterValue {
  CounterKind kind;
  double value;
};

// A fixture's own figures of one sample.
struct SampleFigures {
  std::uint64_t calls = 0;
  std::optional<std::uint64_t> bytesPerCall;
  std::optional<std::uint64_t> itemsPerCall;
  std::optional<std::string> label;
  std::map<std::string, CounterValue> counters;
};

}  // namespace detail
}  // namespace zorvik

#endif  // ZORVIK_COUNTERS_H
