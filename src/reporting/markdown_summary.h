// The summary as Markdown, for a pull request or an issue.
#ifndef ZORVIK_SRC_REPORTING_MARKDOWN_SUMMARY_H
#define ZORVIK_SRC_REPORTING_MARKDOWN_SUMMARY_H

#include <ostream>
#include <vector>

#include "model/analysis.h"
#include "model/entry_figures.h"
#include "model/run_results.h"
#include "zorvik/options.h"

namespace zorvik {
namespace report {

// The summary's heading as a paragraph, its table as a Markdown table (the
// first column left-aligned, the figures right-aligned), then the families'
// fits and the warnings as lists, each after a paragraph naming it.
void WriteMarkdownSummary(std::ostream& out, const model::RunResults& results,
                          const model::Analysis& analysis, TimeUnit unit);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_MARKDOWN_SUMMARY_H
