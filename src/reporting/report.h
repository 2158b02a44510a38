// The printers of the report's fixed-format lines.
#ifndef ZORVIK_SRC_REPORTING_REPORT_H
#define ZORVIK_SRC_REPORTING_REPORT_H

#include <ios>
#include <locale>
#include <ostream>
#include <string>

#include "model/entry_result.h"
#include "zorvik/benchmark_info.h"
#include "zorvik/console.h"
#include "zorvik/options.h"

namespace zorvik {
namespace report {

// A stream that the report writes to, with its colours. Whatever was done to
// the stream since the last line, each line prints numbers the report's way
// (classic locale, fixed notation, six decimals, no width); the settings the
// stream had when it came back when it goes.
//
// Auto paints the console's colours, and only when the stream is standard
// output on a console; the environment is not read here, so whoever honours
// NO_COLOR hands over Never instead. Always paints also into pipes and files
// (ANSI sequences in the stream on POSIX systems).
class ReportStream {
 public:
  ReportStream(std::ostream& out, ColorMode colors);
  ~ReportStream();
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  // The stream, set to the report's format again.
  [[nodiscard]] std::ostream& stream() const;
  void Paint(console::ConsoleColor color) const;

 private:
  void Reformat() const;

  std::ostream& out;
  ColorMode colors;
  std::ios_base::fmtflags flags;
  std::streamsize precision;
  std::streamsize width;
  char fill;
  std::locale locale;
};

// A figure of a report line: a finite one as the stream writes doubles, one
// that cannot be computed (a division by 0) as "undefined", never inf or nan.
struct FigureText {
  explicit FigureText(double value);
  double value;
};
std::ostream& operator<<(std::ostream& out, FigureText figure);

// Every line starts with a 13-character tag and ends with std::endl; every
// printer that writes leaves the colour at Default. The record gives the
// entry's name and threads, the result what the line shows of the run.
void PrintBar(const ReportStream& out, const std::string& text);
void PrintStage(const ReportStream& out, const std::string& text);
// "[ RUN      ] " and "[   AUTO   ] " with the long description, as the
// record's get() words it, of the result's samples and calls per sample.
void PrintRun(const ReportStream& out, const BenchmarkInfo& info, const model::EntryResult& result);
void PrintAuto(const ReportStream& out, const BenchmarkInfo& info,
               const model::EntryResult& result);
// The best sample's figures, as the record's getters derive them.
void PrintDone(const ReportStream& out, const BenchmarkInfo& info,
               const model::EntryResult& result);
// The ratio of the benchmark's best sample time to its group's baseline's.
void PrintBaselineComparison(const ReportStream& out, const BenchmarkInfo& info, double ratio);
// "[  FAILED  ] G.N: message".
void PrintFailed(const ReportStream& out, const BenchmarkInfo& info,
                 const model::EntryResult& result);
// "[  SKIPPED ] G.N: interrupted by signal N".
void PrintInterrupted(const ReportStream& out, const BenchmarkInfo& info, int signal);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_REPORT_H
