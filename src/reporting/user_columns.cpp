// The columns of throughput, counters and label, and their cells.
#include "reporting/user_columns.h"

#include <set>

#include "model/entry_result.h"
#include "model/run_keys.h"
#include "model/statistics.h"
#include "model/user_figures.h"
#include "reporting/human_units.h"

namespace zorvik {
namespace report {

// Turns the throughput and counters of all entries into one table. UserColumns first collects the
// union of their keys, and UserCells then fills one row per entry against those columns, so a row
// has as many cells as there are columns. The keys pass through a std::map, which makes the
// columns unique and sorted by key.
std::vector<UserColumn> UserColumns(const std::vector<model::EntryFigures>& figures, bool& labels) {
  // Each key's kinds of counter; throughput has none.
  std::map<std::string, std::set<CounterKind>> keys;
  // An output only: the caller's earlier value is dropped.
  labels = false;
  for (const model::EntryFigures& entry : figures) {
    const model::UserFigures& user = entry.entry.result->user;
    if (user.bytesPerCall) {
      // The subscript alone creates the key, with an empty set of kinds.
      keys[model::KeyText(model::RunKey::BytesPerSecond)];
    }
    if (user.itemsPerCall) {
      keys[model::KeyText(model::RunKey::ItemsPerSecond)];
    }
    for (const auto& counter : user.counters) {
      // The set keeps distinct kinds, so ten entries that agree still count as one.
      keys[counter.first].insert(counter.second.kind);
    }
    labels = labels || !user.label.empty();
  }
  std::vector<UserColumn> columns;
  columns.reserve(keys.size());
  for (const auto& key : keys) {
    // Mixed means two kinds or more, such as per call in one entry and per second in another.
    columns.push_back({key.first, key.second.size() > 1});
  }
  return columns;
}

std::string Heading(const UserColumn& column) {
  if (column.key == model::KeyText(model::RunKey::BytesPerSecond)) {
    return "bytes/s";
  }
  if (column.key == model::KeyText(model::RunKey::ItemsPerSecond)) {
    return "items/s";
  }
  return column.key;
}

namespace {

std::string UserCell(const UserColumn& column, const model::EntryResult& result,
                     const std::map<std::string, std::vector<double>>& figures) {
  const auto found = figures.find(column.key);
  if (found == figures.end()) {
    // An entry without the figure gets an empty cell, not a missing one, so that the later cells
    // stay under their headings.
    return "";
  }
  const double median = model::Summarize(found->second).median;
  // Throughput is settled by key before the counters are looked at, as it has no kind.
  if (column.key == model::KeyText(model::RunKey::BytesPerSecond)) {
    return HumanBytesRate(median);
  }
  if (column.key == model::KeyText(model::RunKey::ItemsPerSecond)) {
    return HumanRate(median);
  }
  // Each cell in its own entry's kind: another entry's counter of the name
  // may be of another.
  const auto counter = result.user.counters.find(column.key);
  const CounterKind kind =
      counter == result.user.counters.end() ? CounterKind::PerCall : counter->second.kind;
  // Decided before the question of mixed kinds: a rate's text already shows that it is per second,
  // so it needs no suffix.
  if (kind == CounterKind::PerSecond) {
    return HumanRate(median);
  }
  if (!column.mixedKinds) {
    return ThreeDigits(median);
  }
  return ThreeDigits(median) + (kind == CounterKind::PerCall ? " /call" : " /sample");
}

}  // namespace

std::vector<std::string> UserCells(const std::vector<UserColumn>& columns,
                                   const model::EntryResult& result) {
  const bool ran = result.state == EntryState::Ran;
  // An entry that did not run asks for the figures of 0 samples. The map is built once and shared
  // by the row's cells.
  const auto figures = model::FiguresOfRuns(result, ran ? result.sampleNanoseconds.size() : 0);
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  for (const UserColumn& column : columns) {
    cells.push_back(UserCell(column, result, figures));
  }
  return cells;
}

}  // namespace report
}  // namespace zorvik
