// Grouping of a run's family members and their complexity fits.
#include "model/families.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "model/instruction_figures.h"
#include "model/record_access.h"

namespace zorvik {
namespace model {

namespace {

// Group, family name, kind, and the values beyond the first, which a fit
// holds fixed.
using FamilyKey = std::tuple<std::string, std::string, EntryKind, std::vector<std::int64_t>>;

// "Group.Name" ("Name" when the name stands alone) for a one-list family; with more lists, the
// member's name with N in place of the first value: "Group.Name/N/4" or "Group.Name/rows:N/cols:4".
std::string FitName(const BenchmarkInfo& record) {
  std::string name = (PlanOf(record).nameAlone ? std::string() : record.getGroupName() + ".") +
                     record.getFamilyName();
  const std::vector<std::int64_t>& arguments = record.getArguments();
  if (arguments.size() < 2) {
    return name;
  }
  const std::vector<std::string>& names = record.getArgumentNames();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    name += '/';
    if (i < names.size() && !names[i].empty()) {
      name += names[i] + ':';
    }
    name += i == 0 ? std::string("N") : std::to_string(arguments[i]);
  }
  return name;
}

}  // namespace

std::vector<FamilyFit> FitFamilies(const RunResults& results, FamilyFigure figure) {
  struct Members {
    std::string name;
    EntryKind kind;
    std::vector<std::int64_t> values;
    std::vector<double> n;
    std::vector<double> times;
  };
  std::vector<Members> families;
  // The families of each key, in the order of their first member.
  std::map<FamilyKey, std::vector<std::size_t>> indexOf;
  for (const RunEntry& entry : results.entries) {
    const BenchmarkInfo& record = *entry.record;
    const std::optional<std::int64_t> argument = record.getArgument();
    const EntryResult& result = *entry.result;
    const std::uint64_t calls = result.callsPerSample;
    // N = 0 or less has no place on the curves, and no calls no time per call.
    if (!argument || *argument < 1 || result.state != EntryState::Ran || calls == 0) {
      continue;
    }
    const std::optional<InstructionFigures> counts =
        figure == FamilyFigure::Instructions ? InstructionsOf(result) : std::nullopt;
    if (figure == FamilyFigure::Instructions && !counts) {
      continue;
    }
    const std::vector<std::int64_t>& arguments = record.getArguments();
    const FamilyKey key{record.getGroupName(), record.getFamilyName(), entry.kind,
                        std::vector<std::int64_t>(arguments.begin() + 1, arguments.end())};
    // A family holds each value once, so a value that it holds already is a
    // member of another family of the same name, registered again: the two
    // are fitted apart, never pooled.
    std::vector<std::size_t>& ofKey = indexOf[key];
    const auto room = std::find_if(ofKey.begin(), ofKey.end(), [&](std::size_t index) {
      const std::vector<std::int64_t>& values = families[index].values;
      return std::find(values.begin(), values.end(), *argument) == values.end();
    });
    const std::size_t index = room != ofKey.end() ? *room : families.size();
    if (index == families.size()) {
      ofKey.push_back(index);
      families.push_back({FitName(record), entry.kind, {}, {}, {}});
    }
    Members& members = families[index];
    members.values.push_back(*argument);
    members.n.push_back(static_cast<double>(*argument));
    members.times.push_back(counts ? counts->perCall
                                   : static_cast<double>(BestNanoseconds(result)) /
                                         static_cast<double>(calls));
  }

  std::vector<FamilyFit> fits;
  for (Members& members : families) {
    const std::optional<Fit> fit = FitComplexity(members.n, members.times);
    if (!fit) {
      continue;  // fewer than three members
    }
    fits.push_back({std::move(members.name), members.kind, std::move(members.values),
                    std::move(members.times), *fit, PoorFit(*fit)});
  }
  return fits;
}

}  // namespace model
}  // namespace zorvik
