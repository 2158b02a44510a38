// The columns of throughput, counters and label, and their cells.
#include "reporting/user_columns.h"

#include "model/entry_result.h"
#include "model/statistics.h"
#include "model/user_figures.h"
#include "reporting/human_units.h"

namespace zorvik {
namespace report {

// Decides which extra columns a table needs and fills them. UserColumns gathers the keys of all
// entries in a sorted map, so a key that several entries share gives one column; UserCells then
// looks up each column's key in one entry's figures. The two throughput keys are told apart by
// their spelling in UserColumns, Heading and UserCell, so a change to one has to be made in all.
std::vector<UserColumn> UserColumns(const std::vector<model::EntryFigures>& figures, bool& labels) {
  std::map<std::string, bool> keys;
  labels = false;
  for (const model::EntryFigures& entry : figures) {
    const model::UserFigures& user = entry.entry.result->user;
    if (user.bytesPerCall) {
      keys["bytes_per_second"] = true;
    }
    if (user.itemsPerCall) {
      keys["items_per_second"] = true;
    }
    // emplace leaves a key that is already there alone, so a counter that entries declare with
    // different kinds keeps the first kind met.
    for (const auto& counter : user.counters) {
      keys.emplace(counter.first, counter.second.kind == CounterKind::PerSecond);
    }
    labels = labels || !user.label.empty();
  }
  std::vector<UserColumn> columns;
  columns.reserve(keys.size());
  for (const auto& key : keys) {
    columns.push_back({key.first, key.second});
  }
  return columns;
}

std::string Heading(const UserColumn& column) {
  if (column.key == "bytes_per_second") {
    return "bytes/s";
  }
  if (column.key == "items_per_second") {
    return "items/s";
  }
  return column.key;
}

namespace {

std::string UserCell(const UserColumn& column,
                     const std::map<std::string, std::vector<double>>& figures) {
  const auto found = figures.find(column.key);
  // No figure gives an empty cell, which keeps it distinct from a measured 0.
  if (found == figures.end()) {
    return "";
  }
  const double median = model::Summarize(found->second).median;
  if (column.key == "bytes_per_second") {
    return HumanBytesRate(median);
  }
  return column.perSecond || column.key == "items_per_second" ? HumanRate(median)
                                                              : ThreeDigits(median);
}

}  // namespace

std::vector<std::string> UserCells(const std::vector<UserColumn>& columns,
                                   const model::EntryResult& result) {
  const bool ran = result.state == EntryState::Ran;
  // An entry that did not run asks for the figures of 0 runs, whatever samples it holds.
  const auto figures = model::FiguresOfRuns(result, ran ? result.sampleNanoseconds.size() : 0);
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  // Each column gets a cell, even an empty one, so cell i belongs under column i.
  for (const UserColumn& column : columns) {
    cells.push_back(UserCell(column, figures));
  }
  return cells;
}

}  // namespace report
}  // namespace zorvik
