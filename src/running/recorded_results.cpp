// The registry's records gathered into run results.
#include "running/recorded_results.h"

#include <utility>

#include "model/record_access.h"
#include "model/registry.h"

namespace zorvik {
namespace runner {

model::RunResults RecordedResults() {
  // The lists are copied one at a time, never holding both.
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  model::RunResults results;
  for (auto& info : registry.copyBaselines()) {
    auto result = model::ResultOf(*info);
    results.entries.push_back({std::move(info), model::EntryKind::Baseline, std::move(result)});
  }
  for (auto& info : registry.copyTests()) {
    auto result = model::ResultOf(*info);
    results.entries.push_back({std::move(info), model::EntryKind::Benchmark, std::move(result)});
  }
  return results;
}

}  // namespace runner
}  // namespace zorvik
