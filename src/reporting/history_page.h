// The history of a store's runs as one self-contained HTML page.
#ifndef ZORVIK_SRC_REPORTING_HISTORY_PAGE_H
#define ZORVIK_SRC_REPORTING_HISTORY_PAGE_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "reporting/chart_data.h"

namespace zorvik {
namespace report {

// The page: the pairs of key and value that say what was read (machine,
// branch), then a chart and a table of change points per entry, the entries
// whose largest change is largest first (in either direction), those without
// a change last in the order given. Inline CSS and SVG only: no script,
// nothing fetched.
void WriteHistoryPage(std::ostream& out, const std::vector<EntryHistory>& entries,
                      const std::vector<std::pair<std::string, std::string>>& context);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_HISTORY_PAGE_H
