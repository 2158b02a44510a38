// Counted instructions per call, over the kept samples.
#include "model/instruction_figures.h"

#include <algorithm>

namespace zorvik {
namespace model {

std::optional<InstructionFigures> InstructionsOf(const EntryResult& result) {
  const std::vector<std::uint64_t>& counts = result.sampleInstructions;
  if (counts.empty() || result.callsPerSample == 0) {
    return std::nullopt;
  }
  const auto calls = static_cast<double>(result.callsPerSample);
  std::vector<std::uint64_t> sorted = counts;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  const double median =
      sorted.size() % 2 == 1
          ? static_cast<double>(sorted[middle])
          : (static_cast<double>(sorted[middle - 1]) + static_cast<double>(sorted[middle])) / 2.0;
  InstructionFigures figures;
  figures.perCall = median / calls;
  figures.smallest = static_cast<double>(sorted.front()) / calls;
  figures.largest = static_cast<double>(sorted.back()) / calls;
  figures.samples = sorted.size();
  if (result.firstSampleInstructions) {
    figures.firstPerCall = static_cast<double>(*result.firstSampleInstructions) / calls;
  }
  figures.loopPerCall = result.loopInstructionsPerCall;
  return figures;
}

bool Counted(const RunResults& results) {
  return std::any_of(results.entries.begin(), results.entries.end(), [](const RunEntry& entry) {
    return !entry.result->sampleInstructions.empty();
  });
}

std::vector<double> InstructionsOfRuns(const EntryResult& result, std::size_t runs) {
  const std::vector<std::uint64_t>& counts = result.sampleInstructions;
  std::vector<double> perCall;
  if (runs == 0 || counts.empty() || result.callsPerSample == 0) {
    return perCall;
  }
  const auto calls = static_cast<double>(result.callsPerSample);
  for (std::size_t index = 0; index < runs; ++index) {
    const std::size_t from = index * counts.size() / runs;
    const std::size_t to = std::max(from + 1, (index + 1) * counts.size() / runs);
    double sum = 0.0;
    for (std::size_t at = from; at < to && at < counts.size(); ++at) {
      sum += static_cast<double>(counts[at]);
    }
    perCall.push_back(sum / static_cast<double>(to - from) / calls);
  }
  return perCall;
}

}  // namespace model
}  // namespace zorvik
