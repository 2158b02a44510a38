// The columns of throughput, counters and label that the summary and the page
// add for the entries that have them.
#ifndef ZORVIK_SRC_REPORTING_USER_COLUMNS_H
#define ZORVIK_SRC_REPORTING_USER_COLUMNS_H

#include <map>
#include <string>
#include <vector>

#include "model/entry_figures.h"

namespace zorvik {
namespace report {

// A figure's key ("bytes_per_second", "items_per_second" or a counter's name)
// and whether its entries' counters of that name differ in kind.
struct UserColumn {
  std::string key;
  bool mixedKinds;
};

// The figures' columns that some entry has, in the keys' order; `labels` tells
// whether some entry has a label.
[[nodiscard]] std::vector<UserColumn> UserColumns(const std::vector<model::EntryFigures>& figures,
                                                  bool& labels);

// "bytes/s", "items/s" or the counter's name.
[[nodiscard]] std::string Heading(const UserColumn& column);

// Each column's median over the samples of an entry that ran, in human units
// of the entry's own kind of counter: "488 MiB/s", "250 k/s", "3.00", and in a
// column of mixed kinds "3.00 /call" or "3.00 /sample"; empty where the entry
// has no such figure.
[[nodiscard]] std::vector<std::string> UserCells(const std::vector<UserColumn>& columns,
                                                 const model::EntryResult& result);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_USER_COLUMNS_H
