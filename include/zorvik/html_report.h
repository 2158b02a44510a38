// The measured records as a self-contained HTML page, for people to read.
#ifndef ZORVIK_HTML_REPORT_H
#define ZORVIK_HTML_REPORT_H

#include <iosfwd>

#include "zorvik/export.h"

namespace zorvik {

// Writes every baseline and benchmark as one HTML page, the one that
// zorvik::Main writes with --html=FILE: a chart of each group's times per call
// and a table of every entry's figures, with its styles and pictures inline,
// no script, and nothing for a browser to fetch. Call it after Run.
ZORVIK_API void WriteHtmlReport(std::ostream& out);

}  // namespace zorvik

#endif  // ZORVIK_HTML_REPORT_H
