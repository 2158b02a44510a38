// The warnings of a debug build, said once before the run for the entries
// that share them rather than once per entry after it.
#ifndef ZORVIK_SRC_REPORTING_BUILD_WARNINGS_H
#define ZORVIK_SRC_REPORTING_BUILD_WARNINGS_H

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/entry_figures.h"
#include "reporting/report.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace report {

// How many of the entries were declared in files built without optimisation,
// and how many in files built without NDEBUG.
struct BuildFlags {
  std::size_t entries = 0;
  std::size_t unoptimised = 0;
  std::size_t assertionsOn = 0;
};

[[nodiscard]] BuildFlags BuildFlagsOf(const std::unordered_set<const BenchmarkInfo*>& entries);

// The banner's lines, one for each flag that some entry's file lacks: of
// every entry when they all share it, else of how many, whose own warnings
// then name them. Empty for a Release build.
[[nodiscard]] std::vector<std::string> BuildBanner(const BuildFlags& flags);

// "Build:" and the banner's lines, or nothing.
void WriteBuildBanner(const ReportStream& out, const BuildFlags& flags);

// The entries' warnings without those that the banner said of every entry.
void DropBannerWarnings(std::vector<model::EntryFigures>& figures, const BuildFlags& flags);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_BUILD_WARNINGS_H
