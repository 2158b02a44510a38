// Grouping of a run's family members and their complexity fits.
#include "model/families.h"

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

using FamilyKey = std::tuple<std::string, std::string, EntryKind>;

}  // namespace

std::vector<FamilyFit> FitFamilies(const RunResults& results) {
  struct Members {
    std::string name;
    EntryKind kind;
    std::vector<std::int64_t> values;
    std::vector<double> n;
    std::vector<double> times;
  };
  std::vector<Members> families;
  std::map<FamilyKey, std::size_t> indexOf;
  for (const RunEntry& entry : results.entries) {
    const BenchmarkInfo& record = *entry.record;
    const std::optional<std::int64_t> argument = record.getArgument();
    const EntryResult& result = *entry.result;
    const std::uint64_t calls = result.callsPerSample;
    // N = 0 or less has no place on the curves, and no calls no time per call.
    if (!argument || *argument < 1 || result.state != EntryState::Ran || calls == 0) {
      continue;
    }
    const FamilyKey key{record.getGroupName(), record.getFamilyName(), entry.kind};
    const auto found = indexOf.try_emplace(key, families.size());
    if (found.second) {
      families.push_back(
          {record.getGroupName() + "." + record.getFamilyName(), entry.kind, {}, {}, {}});
    }
    Members& members = families[found.first->second];
    members.values.push_back(*argument);
    members.n.push_back(static_cast<double>(*argument));
    members.times.push_back(static_cast<double>(BestNanoseconds(result)) /
                            static_cast<double>(calls));
  }

  std::vector<FamilyFit> fits;
  for (Members& members : families) {
    const std::optional<Fit> fit = FitComplexity(members.n, members.times);
    if (!fit) {
      continue;  // fewer than four members
    }
    fits.push_back({std::move(members.name), members.kind, std::move(members.values),
                    std::move(members.times), *fit, fit->rms > kPoorFitRms});
  }
  return fits;
}

}  // namespace model
}  // namespace zorvik
