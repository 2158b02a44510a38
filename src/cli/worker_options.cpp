// The command line that a worker process gets from zorvik::Main's options.
#include "cli/worker_options.h"

#include "cli/cpu_list.h"
#include "cli/options.h"

namespace zorvik {
namespace cli {

// Turns the options into separate arguments, one string each, so a filter with spaces stays one
// argument. Values that are zero or empty are mostly left out, but the warm-up and the seed are
// passed even when they are 0 or interleaving is off.
std::vector<std::string> WorkerOptions(const Options& options) {
  std::vector<std::string> line;
  if (!options.filter.empty()) {
    line.push_back("--filter=" + options.filter);
  }
  line.push_back("--min-time=" + ShortestText(options.minTimeSeconds));
  line.push_back("--min-samples=" + std::to_string(options.minSamples));
  if (options.samples != 0) {
    line.push_back("--samples=" + std::to_string(options.samples));
  }
  line.push_back("--sample-time=" + ShortestText(options.sampleTimeSeconds));
  line.push_back("--warmup=" + ShortestText(options.warmupSeconds));
  // A list of two or more CPUs takes precedence over the single one; with neither, no affinity is
  // passed.
  if (options.affinityCpus.size() > 1) {
    line.push_back("--affinity=" + CpuListText(options.affinityCpus));
  } else if (options.affinity) {
    line.push_back("--affinity=" + std::to_string(*options.affinity));
  }
  if (options.interleave) {
    line.emplace_back("--interleave");
  }
  line.push_back("--seed=" + std::to_string(options.seed));
  if (options.autoCallsPerSample != 0) {
    line.push_back("--benchmark_min_time=" + std::to_string(options.autoCallsPerSample) + "x");
  }
  // Any measure other than these two adds no option, which leaves the worker at its own default.
  if (options.measure == Measure::Instructions) {
    line.emplace_back("--measure=instructions");
  } else if (options.measure == Measure::Cache) {
    line.emplace_back("--measure=cache");
  }
  return line;
}

}  // namespace cli
}  // namespace zorvik
