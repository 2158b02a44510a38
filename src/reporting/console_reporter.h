// The report of a run: its fixed-format lines, written as the run goes.
#ifndef ZORVIK_SRC_REPORTING_CONSOLE_REPORTER_H
#define ZORVIK_SRC_REPORTING_CONSOLE_REPORTER_H

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "reporting/report.h"
#include "reporting/reporter.h"

namespace zorvik {
namespace report {

class ConsoleReporter final : public Reporter {
 public:
  // With `progress`, an entry that samples for more than a second shows a
  // status line, rewritten in place and erased before its next line; only for
  // a terminal.
  ConsoleReporter(std::ostream& out, ColorMode colors, bool progress);

  void RunStarted() override;
  void StageStarted(const std::string& stage) override;
  void EntryStarted(const BenchmarkInfo& info, const model::EntryResult& result) override;
  void SampleTaken(const BenchmarkInfo& info, std::uint64_t samples,
                   std::uint64_t wallNanoseconds) override;
  void EntryDone(const BenchmarkInfo& info, const model::EntryResult& result,
                 bool automatic) override;
  void BaselineCompared(const BenchmarkInfo& info, const model::EntryResult& result) override;
  void EntryFailed(const BenchmarkInfo& info, const model::EntryResult& result) override;
  void EntryInterrupted(const BenchmarkInfo& info, int signal) override;
  void RunEnded(const model::RunResults& results) override;

 private:
  void EraseProgress();

  ReportStream out;
  bool progress;
  std::size_t progressWidth = 0;      // characters of the status line shown, or 0
  std::uint64_t progressDrawnAt = 0;  // wall nanoseconds of its last drawing
};

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_CONSOLE_REPORTER_H
