// Selection of entries by a regular expression over their names.
#include "model/selection.h"

#include "model/name_pattern.h"

namespace zorvik {
namespace model {

// Turns a filter into the baselines and benchmarks it selects, reading copies of the registry's
// lists so that the results keep list order. Benchmarks are matched first, because a selected one
// can pull in the baseline it compares with. One pass over the baselines then takes both those
// pulled in and those that match by themselves. SelectedIgnoringCase only counts matches, with
// pattern and names both lowered.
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
        // Only the set is filled here. The later pass over the baselines reads it, so a baseline
        // shared by several benchmarks is listed once and in its own place.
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

namespace {

std::string Lowered(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change, whatever the locale, so the bytes of multibyte UTF-8 characters
    // pass through intact.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

}  // namespace

std::size_t SelectedIgnoringCase(const std::string& filter) {
  if (filter.empty() || filter.front() == '-' || filter.find('\\') != std::string::npos) {
    return 0;
  }
  const NamePattern pattern(Lowered(filter));
  std::size_t count = 0;
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  for (const auto& list : {registry.copyBaselines(), registry.copyTests()}) {
    for (const auto& info : list) {
      count += pattern.Search(Lowered(info->getShort())) ? 1 : 0;
    }
  }
  return count;
}

}  // namespace model
}  // namespace zorvik
