// The report of a run, line by line, and the progress line of long entries.
#include "reporting/console_reporter.h"

#include <sstream>

#include <string>
#include "platform/console_stream.h"

#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

// The status line appears after this much sampling and is redrawn at most
// this often, so a terminal is not flooded.
constexpr std::uint64_t kProgressAfterNanoseconds = 1000000000;
constexpr std::uint64_t kProgressEveryNanoseconds = 200000000;

// A line that wraps cannot be rewritten in place with '\r': the status line
// keeps to one row, short of the last column, which some terminals wrap at.
// It is cut between characters of UTF-8, not inside one.
std::string ClippedToTerminal(std::string text, const std::ostream& out) {
  const std::size_t columns = console::TerminalColumns(out);
  if (columns < 2 || text.size() < columns) {
    return text;
  }
  text.resize(columns - 1);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0U) == 0x80U) {
    text.pop_back();
  }
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0U) {
    text.pop_back();
  }
  return text;
}

}  // namespace

ConsoleReporter::ConsoleReporter(std::ostream& out, ColorMode colors, bool progress)
    : out(out, colors), progress(progress) {}

void ConsoleReporter::RunStarted() {
  PrintBar(out, "");
  out.Paint(console::ConsoleColor::GreenBright);
  out.stream() << "[  ZORVIK  ]" << std::endl;
  out.Paint(console::ConsoleColor::Default);
}

void ConsoleReporter::StageStarted(const std::string& stage) { PrintStage(out, stage); }

void ConsoleReporter::EntryStarted(const BenchmarkInfo& info, const model::EntryResult& result) {
  progressDrawnAt = 0;
  PrintRun(out, info, result);
}

void ConsoleReporter::SampleTaken(const BenchmarkInfo& info, std::uint64_t samples,
                                  std::uint64_t wallNanoseconds) {
  if (!progress || wallNanoseconds < kProgressAfterNanoseconds ||
      wallNanoseconds - progressDrawnAt < kProgressEveryNanoseconds) {
    return;
  }
  progressDrawnAt = wallNanoseconds;
  std::ostringstream line;
  line.imbue(std::locale::classic());
  line.setf(std::ios_base::fixed);
  line.precision(1);
  line << "[ ........ ] " << Printable(info.getShort()) << ": " << samples
       << (samples == 1 ? " sample, " : " samples, ") << static_cast<double>(wallNanoseconds) / 1e9
       << " s";
  std::string text = ClippedToTerminal(line.str(), out.stream());
  // Blanks cover what a longer line before it left.
  const std::size_t width = text.size();
  if (width < progressWidth) {
    text.append(progressWidth - width, ' ');
  }
  progressWidth = width;
  out.stream() << '\r' << text << std::flush;
}

// Blanks over the status line, and the cursor back at the start of the line,
// so the report's next line reads as if there had been none.
void ConsoleReporter::EraseProgress() {
  if (progressWidth == 0) {
    return;
  }
  out.stream() << '\r' << std::string(progressWidth, ' ') << '\r';
  progressWidth = 0;
}

void ConsoleReporter::EntryDone(const BenchmarkInfo& info, const model::EntryResult& result,
                                bool automatic) {
  EraseProgress();
  if (automatic) {
    PrintAuto(out, info, result);
  }
  PrintDone(out, info, result);
}

void ConsoleReporter::BaselineCompared(const BenchmarkInfo& info,
                                       const model::EntryResult& result) {
  PrintBaselineComparison(out, info, result.baselineRatio.value_or(0.0));
}

void ConsoleReporter::EntryFailed(const BenchmarkInfo& info, const model::EntryResult& result) {
  EraseProgress();
  PrintFailed(out, info, result);
}

void ConsoleReporter::EntryInterrupted(const BenchmarkInfo& info, int signal) {
  EraseProgress();
  PrintInterrupted(out, info, signal);
}

void ConsoleReporter::RunEnded(const model::RunResults& results) {
  // Only Main's runs can be interrupted; Run's closing line stays as it is.
  const std::string ending = results.signal != 0
                                 ? "Interrupted by signal " + std::to_string(results.signal) + "."
                                 : std::string("Completed.");
  PrintStage(out, ending + "  " + std::to_string(results.completed) + " tests complete.");
}

}  // namespace report
}  // namespace zorvik
