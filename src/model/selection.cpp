// Selection of entries by a regular expression over their names.
#include "model/selection.h"

#include "model/name_pattern.h"

namespace zorvik {
namespace model {

Selection Select(const std::string& filter) {
  const bool inverted = !filter.empty() && filter.front() == '-';
  const NamePattern pattern(inverted ? filter.substr(1) : filter);
  const auto matches = [&](const BenchmarkInfo& info) {
    return filter.empty() || pattern.Search(info.getShort()) != inverted;
  };

  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  Selection selection;
  const BenchmarkRegistry::List baselines = registry.copyBaselines();
  for (const auto& info : registry.copyTests()) {
    if (!matches(*info)) {
      continue;
    }
    selection.entries.insert(info.get());
    selection.benchmarks.push_back(info);
    // Its BASELINE line needs the baseline it compares with.
    const std::string group = info->getGroupName();
    if (!group.empty()) {
      if (const auto baseline = registry.findBaselineFor(*info)) {
        selection.entries.insert(baseline.get());
      }
    }
  }
  for (const auto& info : baselines) {
    if (selection.entries.count(info.get()) != 0 || matches(*info)) {
      selection.entries.insert(info.get());
      selection.baselines.push_back(info);
    }
  }
  return selection;
}

}  // namespace model
}  // namespace zorvik
