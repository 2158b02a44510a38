// The registry's records gathered into run results.
#include "running/recorded_results.h"

#include <utility>

#include "model/registry.h"

namespace zorvik {
namespace runner {

model::RunResults RecordedResults() {
  // The lists are copied one at a time, never holding both.
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  model::RunResults results;
  for (auto& info : registry.copyBaselines()) {
    results.entries.push_back({std::move(info), model::EntryKind::Baseline});
  }
  for (auto& info : registry.copyTests()) {
    results.entries.push_back({std::move(info), model::EntryKind::Benchmark});
  }
  return results;
}

}  // namespace runner
}  // namespace zorvik
