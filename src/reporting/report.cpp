// The report's fixed-format lines and their colours.
#include "reporting/report.h"

#include <cmath>
#include <cstdint>

#include "platform/console_stream.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

using console::ConsoleColor;

// Each setting is copied in the initializer list, before Reformat in the body overwrites it, so
// the destructor can put back what the caller had. Only a reference to the stream is held, so the
// stream must outlive this object.
ReportStream::ReportStream(std::ostream& out, ColorMode colors)
    : out(out),
      colors(colors),
      flags(out.flags()),
      precision(out.precision()),
      width(out.width()),
      fill(out.fill()),
      locale(out.getloc()) {
  Reformat();
}

// Again before every piece of every line: a body may set the stream as it
// likes (hex, scientific, a locale of its own) between two lines.
void ReportStream::Reformat() const {
  // Imbuing also reaches the stream's buffer and its registered callbacks, so it is skipped when
  // the classic locale is already set.
  if (out.getloc() != std::locale::classic()) {
    out.imbue(std::locale::classic());
  }
  // Replaces the whole flag set rather than adding to it, so a leftover hex, showpos or left goes
  // too.
  out.flags(std::ios_base::fixed | std::ios_base::dec | std::ios_base::skipws);
  out.precision(6);
  // A width still pending would pad the next piece written, usually the line's tag.
  out.width(0);
  out.fill(' ');
}

// Printers call this anew for each statement instead of keeping the reference, since the format is
// reset only here.
std::ostream& ReportStream::stream() const {
  Reformat();
  return out;
}

ReportStream::~ReportStream() {
  out.imbue(locale);
  out.flags(flags);
  out.precision(precision);
  out.width(width);
  out.fill(fill);
}

// Never writes nothing, so the printers call this unconditionally and need no colour checks of
// their own.
void ReportStream::Paint(ConsoleColor color) const {
  switch (colors) {
    case ColorMode::Auto:
      console::PaintConsole(out, color);
      break;
    case ColorMode::Always:
      console::PaintAlways(out, color);
      break;
    case ColorMode::Never:
      break;
  }
}

void PrintBar(const ReportStream& out, const std::string& text) {
  out.Paint(ConsoleColor::GreenBright);
  out.stream() << "[==========] ";
  out.Paint(ConsoleColor::Default);
  out.stream() << text << std::endl;
}

// The green set first lasts over the line end up to the STAGE tag; only the text is in the default
// colour.
void PrintStage(const ReportStream& out, const std::string& text) {
  out.Paint(ConsoleColor::GreenBright);
  out.stream() << "[==========] " << std::endl;
  out.stream() << "[ STAGE    ] ";
  out.Paint(ConsoleColor::Default);
  out.stream() << text << std::endl;
  out.Paint(ConsoleColor::GreenBright);
  out.stream() << "[==========] " << std::endl;
  out.Paint(ConsoleColor::Default);
}

void PrintRun(const ReportStream& out, const BenchmarkInfo& info,
              const model::EntryResult& result) {
  out.Paint(ConsoleColor::Default);
  out.stream() << "[ RUN      ] " << Printable(model::Description(info.getShort(), result))
               << std::endl;
}

void PrintAuto(const ReportStream& out, const BenchmarkInfo& info,
               const model::EntryResult& result) {
  out.Paint(ConsoleColor::Yellow);
  out.stream() << "[   AUTO   ] ";
  out.Paint(ConsoleColor::Default);
  out.stream() << Printable(model::Description(info.getShort(), result)) << std::endl;
}

FigureText::FigureText(double value) : value(value) {}

// Finite values take the format the stream has at that moment, so 2.5 becomes 2.500000 only on a
// stream obtained from ReportStream::stream().
std::ostream& operator<<(std::ostream& out, FigureText figure) {
  if (std::isfinite(figure.value)) {
    return out << figure.value;
  }
  return out << "undefined";
}

// Plain IEEE divisions, as the record's getUsPerOp and getOpsPerSecond make
// them: 0 calls gives infinity, or NaN with a best time of 0.
void PrintDone(const ReportStream& out, const BenchmarkInfo& info,
               const model::EntryResult& result) {
  // With a best time of 500, 1000 calls per sample and 4 threads, this gives 0.5 us/call and 4 *
  // 1000000 / 0.5 = 8000000 calls/sec. A best time of 0 with some calls gives 0 us/call and an
  // infinite rate, printed as "undefined".
  const std::uint64_t best = model::BestMicroseconds(result);
  const double usPerCall = static_cast<double>(best) / static_cast<double>(result.callsPerSample);
  const double callsPerSecond = static_cast<double>(info.getThreads()) * 1000000.0 / usPerCall;
  out.Paint(ConsoleColor::Default);
  out.stream() << "[     DONE ] " << Printable(info.getShort()) << " "
               << " (" << static_cast<double>(best) / 1000000.0 << " sec)"
               << " [" << result.callsPerSample << " calls in " << best << " usec]"
               << " [" << FigureText(usPerCall) << " us/call]"
               << " [" << FigureText(callsPerSecond) << " calls/sec]" << std::endl;
}

// The caller computes the ratio; one that is infinite or NaN prints as "undefined".
void PrintBaselineComparison(const ReportStream& out, const BenchmarkInfo& info, double ratio) {
  out.Paint(ConsoleColor::Cyan);
  out.stream() << "[ BASELINE ] ";
  out.Paint(ConsoleColor::Default);
  out.stream() << Printable(info.getShort()) << " " << FigureText(ratio) << std::endl;
}

void PrintFailed(const ReportStream& out, const BenchmarkInfo& info,
                 const model::EntryResult& result) {
  out.Paint(ConsoleColor::RedBright);
  out.stream() << "[  FAILED  ] ";
  out.Paint(ConsoleColor::Default);
  // The message goes through Printable as well as the name, so a line end inside it shows as \x0a
  // and the failure stays on one line.
  out.stream() << Printable(info.getShort()) << ": " << Printable(result.failure) << std::endl;
}

void PrintInterrupted(const ReportStream& out, const BenchmarkInfo& info, int signal) {
  out.Paint(ConsoleColor::Yellow);
  out.stream() << "[  SKIPPED ] ";
  out.Paint(ConsoleColor::Default);
  out.stream() << Printable(info.getShort()) << ": interrupted by signal " << signal << std::endl;
}

}  // namespace report
}  // namespace zorvik
