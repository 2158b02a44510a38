// The comparison table: medians in human units, changes, p-values, verdicts.
#include "reporting/comparison_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <vector>

#include "model/process_statistics.h"
#include "reporting/human_units.h"
#include "reporting/number_text.h"
#include "reporting/printable_text.h"

namespace zorvik {
namespace report {

namespace {

using console::ConsoleColor;
using model::EntryComparison;
using model::Verdict;

// Turns a finished model::Comparison into console text: a heading, the test used, one row per
// entry, the geometric mean and an outcome line. Nothing here decides a verdict; the code reads
// the ones stored in the entries and puts them into words and colours. PrintComparison drives it,
// gathering the names of failed entries and the number of tested ones while it writes the rows,
// then handing both to PrintOutcome. Whether the run measured counts or times changes the figures,
// the wording and the outcome line. VerdictText and CountVerdictText call each other, so the
// settings passed between them matter.
constexpr int kNumberWidth = 9;

// As few digits as read back the same: "10", "2.5", "0.05".
std::string Plain(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 hold any value.
  std::array<char, 32> text{};
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value);
  // to_chars writes no terminating zero, so the string is built from the range it reports.
  return {text.data(), result.ptr};
}

// A level as given ("0.05"), or, when its shortest text is long (a look's
// share of alpha), to four significant digits ("0.01667").
std::string Level(double alpha) {
  std::string plain = Plain(alpha);
  // 0.05 / 2 gives "0.025" and is kept; 0.05 / 3 gives "0.016666666666666666" and goes on to be
  // rounded to "0.01667".
  if (plain.size() <= 8) {
    return plain;
  }
  std::ostringstream text;
  text << std::setprecision(4) << alpha;
  return text.str();
}

// With its sign, since the column holds both ways: "+20.0 %", "-3.1 %".
std::string Change(double change) {
  // NaN has to be caught first: it compares false with everything and would reach the last line
  // without a sign.
  if (std::isnan(change)) {
    return "-";
  }
  if (std::isinf(change)) {
    return "+inf %";  // from a median of 0 before
  }
  return (change >= 0.0 ? "+" : "") + Percent(change);
}

// Counts per call with enough digits to show one instruction in a thousand
// calls, and their changes to a thousandth of a per cent, as a gate of 0.1 %
// needs them.
std::string Count(double perCall) {
  return std::isfinite(perCall) ? model::FixedText(perCall, 3) : "-";
}

std::string CountChange(double change) {
  // NaN and infinity take the wording that times use, "-" and "+inf %".
  if (!std::isfinite(change)) {
    return Change(change);
  }
  // A change that rounds to none reads as none, whichever its sign.
  const double percent = std::abs(change * 100.0) < 0.0005 ? 0.0 : change * 100.0;
  // 0.0005 is half of the last digit shown, so a change of -0.000004, which is -0.0004 %, was set
  // to zero above and reads "+0.000 %" instead of "-0.000 %".
  return (percent >= 0.0 ? "+" : "") + model::FixedText(percent, 3) + " %";
}

// " (samples spread 0.800 % before, 0.000 % after)" for counts whose samples
// differ.
std::string SpreadText(const EntryComparison& entry) {
  // Spreads are fractions: 0.008 reads "0.800 %". NaN stands for a side without a spread.
  const auto side = [](double spread) {
    return std::isnan(spread) ? std::string("-") : model::FixedText(spread * 100.0, 3) + " %";
  };
  return " (samples spread " + side(entry.spreadBefore) + " before, " + side(entry.spreadAfter) +
         " after)";
}

// The switch has no default label, so a compiler that checks enum switches can point out a verdict
// added later without a colour.
ConsoleColor VerdictColor(Verdict verdict) {
  switch (verdict) {
    case Verdict::Faster:
      return ConsoleColor::GreenBright;
    case Verdict::Slower:
    case Verdict::NoTime:
      return ConsoleColor::Yellow;
    case Verdict::Failed:
    case Verdict::EntryFailed:
      return ConsoleColor::RedBright;
    case Verdict::Added:
    case Verdict::Removed:
      return ConsoleColor::Cyan;
    case Verdict::WithinNoise:
    case Verdict::Unchanged:
    case Verdict::TooFewSamples:
    case Verdict::MediansOnly:
    case Verdict::TooFewProcesses:
      break;
  }
  return ConsoleColor::Default;
}

// The name and the right-aligned figures, without the line's end.
void PrintRow(const ReportStream& out, std::size_t nameWidth, const std::string& name,
              std::initializer_list<std::string> figures) {
  std::ostream& stream = out.stream();
  // setw holds for one insertion only and is set again for each figure, while std::right stays in
  // force. Neither cuts: a name longer than nameWidth is written whole and pushes its figures to
  // the right.
  stream << "  " << std::left << std::setw(static_cast<int>(nameWidth)) << name << std::right;
  for (const std::string& figure : figures) {
    stream << ' ' << std::setw(kNumberWidth) << figure;
  }
}

void PrintFailedTag(const ReportStream& out) {
  out.Paint(ConsoleColor::RedBright);
  out.stream() << "[  FAILED  ] ";
  out.Paint(ConsoleColor::Default);
}

// The blanks on both sides are part of the text, since it is set between a count and the words
// that follow.
std::string Entries(std::size_t count) { return count == 1 ? " entry " : " entries "; }

std::string Processes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " process" : " processes");
}

// The test the gate used, as the verdict line names it.
std::string TestName(model::GateTest test) {
  switch (test) {
    case model::GateTest::ProcessMedians:
      return "U test on per-process medians";
    case model::GateTest::PairedProcesses:
      return "signed-rank test on pairs of processes";
    case model::GateTest::Samples:
      break;
  }
  return "U test on samples";
}

// A share of at least 1 % as "4.2 %", below as "0.42 %".
std::string SharePercent(double share) {
  if (std::isinf(share)) {
    return "no change";
  }
  // The digits are chosen before rounding, so 0.00999 still takes two and reads "1.00 %".
  return model::FixedText(share * 100.0, share < 0.01 ? 2 : 1) + " %";
}

// A paired entry's interval, its coverage and the change it could find.
std::string PairedFigures(const EntryComparison& entry) {
  const std::string detectable = std::isinf(entry.detectable)
                                     ? "too few pairs to find any change"
                                     : "could find " + SharePercent(entry.detectable);
  // Writes one end of the interval as a signed change: a ratio of 0.98 gives "-2.0 %", 1.03 gives
  // "+3.0 %".
  const auto end = [](double ratio) {
    return (ratio < 1.0 ? "-" : "+") + SharePercent(std::fabs(ratio - 1.0));
  };
  // Reads, for example, " [-2.0 %, +3.0 %] 95.1 % sure, 10 pairs, could find 4.2 %".
  return " [" + end(entry.ratioLow) + ", " + end(entry.ratioHigh) + "] " +
         model::FixedText(entry.coverage * 100.0, 1) + " % sure, " + std::to_string(entry.pairs) +
         " pairs, " + detectable;
}

void PrintTest(const ReportStream& out, const model::Comparison& comparison) {
  out.stream() << "  " << ComparisonTest(comparison) << std::endl;
  if (comparison.acrossInvocations) {
    out.stream() << "  " << kAcrossInvocations << std::endl;
  }
}

// Whether the comparison failed, and which entries failed it. PASSED needs at
// least one entry that the U test, or the change of counts that repeat,
// judged: a comparison of nothing passes nothing.
void PrintOutcome(const ReportStream& out, const model::Comparison& comparison, std::size_t tested,
                  const std::string& failedNames, const std::string& brokenNames) {
  std::ostream& stream = out.stream();
  const model::GateSettings& settings = comparison.settings;
  // Entries that failed to run are reported even when no limit is set. With a limit, a second
  // FAILED line for slower entries can follow this one.
  if (comparison.entriesFailed != 0) {
    PrintFailedTag(out);
    stream << comparison.entriesFailed << Entries(comparison.entriesFailed)
           << "failed in the run after: " << brokenNames << std::endl;
  }
  if (!settings.failAbovePercent) {
    return;
  }
  // Counts are judged by their change alone; times name the level and the
  // tests that judged them, which the lines below close.
  const std::string limit =
      settings.counts ? "with more instructions per call by more than " +
                            Plain(settings.failAbovePercent.value_or(0.0)) + " %"
                      : "slower by more than " + Plain(settings.failAbovePercent.value_or(0.0)) +
                            " % with p < " + Level(comparison.decisionAlpha) + " (";
  // For times, `limit` ends in an open bracket that each branch must close after naming its tests;
  // for counts there is no bracket to close.
  if (comparison.failed) {
    // In pairs, an entry failed at an early look may have been judged by the
    // U test on per-process medians: the line names each test that failed one.
    std::size_t failures = 0;
    // Collects each test once, joined by " or ". Looking for the name inside the text gathered so
    // far is enough, because no test's name is contained in another's.
    std::string tests;
    for (const EntryComparison& entry : comparison.entries) {
      if (entry.verdict != Verdict::Failed) {
        continue;
      }
      ++failures;
      const std::string test = TestName(entry.test);
      if (tests.find(test) == std::string::npos) {
        tests += (tests.empty() ? "" : " or ") + test;
      }
    }
    PrintFailedTag(out);
    // Reads, for example, "2 entries slower by more than 5 % with p < 0.05 (U test on samples): a,
    // b".
    stream << failures << Entries(failures) << limit << (settings.counts ? "" : tests + ")") << ": "
           << failedNames << std::endl;
  } else if (comparison.entriesFailed == 0 && tested != 0) {
    // When entries failed to run, or none was tested, no PASSED line is written; in the latter
    // case the table ends without an outcome.
    out.Paint(ConsoleColor::GreenBright);
    stream << "[  PASSED  ] ";
    out.Paint(ConsoleColor::Default);
    stream << "no entry " << limit
           << (settings.counts ? "" : std::string(TestName(comparison.test)) + ")") << std::endl;
  }
}

}  // namespace

// Goes over the entries twice: the column width must be known before the first row is written, so
// the first pass escapes and measures the names and the second prints.
void PrintComparison(const ReportStream& out, const model::Comparison& comparison,
                     const std::string& runs) {
  std::ostream& stream = out.stream();
  const model::GateSettings& settings = comparison.settings;
  const std::string geometricMean =
      "geometric mean of " + std::to_string(comparison.geometricMeanCount);
  // Starting from the last row's label makes sure it fits, even when all entries have short names.
  std::size_t nameWidth = geometricMean.size();
  std::vector<std::string> names;
  for (const EntryComparison& entry : comparison.entries) {
    names.push_back(Printable(entry.name));
    // The cap keeps one very long name from widening the column for every row. Widths are taken
    // from the escaped text, which is what gets printed.
    nameWidth = std::max(nameWidth, std::min(names.back().size(), kMostNameWidth));
  }

  // A verdict names the level its test was held to.
  model::GateSettings judged = settings;
  // With alpha 0.05 split over 3 looks, verdicts speak of 0.01667. Only this copy changes; the
  // heading reads comparison.settings and keeps 0.05.
  judged.alpha = comparison.decisionAlpha;
  stream << ComparisonHeading(comparison, runs) << std::endl;
  PrintTest(out, comparison);
  PrintRow(out, nameWidth, "entry", {"before", "after", "change", "p-value"});
  // PrintRow leaves the line open so that the verdict, which has no fixed width, can come last.
  stream << "  verdict" << std::endl;
  std::string failedNames;
  std::string brokenNames;
  std::size_t tested = 0;
  for (std::size_t i = 0; i < comparison.entries.size(); ++i) {
    const EntryComparison& entry = comparison.entries[i];
    if (settings.counts) {
      PrintRow(out, nameWidth, names[i],
               {Count(entry.medianBefore), Count(entry.medianAfter), CountChange(entry.change),
                PValueText(entry.pValue)});
    } else {
      PrintRow(out, nameWidth, names[i],
               {HumanTime(entry.medianBefore), HumanTime(entry.medianAfter), Change(entry.change),
                PValueText(entry.pValue)});
    }
    stream << "  ";
    out.Paint(VerdictColor(entry.verdict));
    stream << VerdictText(entry, judged);
    out.Paint(ConsoleColor::Default);
    // Asks for the entry's own test, not the comparison's: in a comparison of pairs an entry may
    // have been judged by the U test, and then has no paired figures to show.
    if (entry.test == model::GateTest::PairedProcesses) {
      stream << PairedFigures(entry);
    }
    stream << std::endl;
    // The reference picks a list for every entry, but only the two failing verdicts below add a
    // name to it.
    std::string& list = entry.verdict == Verdict::EntryFailed ? brokenNames : failedNames;
    if (entry.verdict == Verdict::Failed || entry.verdict == Verdict::EntryFailed) {
      list += (list.empty() ? "" : ", ") + names[i];
    }
    // The condition groups as (no p-value and not exact) ? 0 : 1. Exact counts are judged without
    // a p-value and still count as tested.
    tested += std::isnan(entry.pValue) && !entry.exact ? 0 : 1;
  }
  const double meanChange = comparison.geometricMeanRatio - 1.0;
  // The two empty figures keep the mean's change under the "change" column: a ratio of 1.2 reads
  // "+20.0 %" there for times.
  PrintRow(out, nameWidth, geometricMean,
           {"", "", settings.counts ? CountChange(meanChange) : Change(meanChange)});
  stream << std::endl;

  PrintOutcome(out, comparison, tested, failedNames, brokenNames);
  out.Paint(ConsoleColor::GreenBright);
  stream << "[==========] " << std::endl;
  out.Paint(ConsoleColor::Default);
}

std::string ComparisonHeading(const model::Comparison& comparison, const std::string& runs) {
  const model::GateSettings& settings = comparison.settings;
  std::string heading = std::string("Comparison, ") +
                        (settings.counts ? "instructions per call, " : "median per call, ") +
                        Printable(runs) + " (alpha " + Plain(settings.alpha);
  // The bracket opened before alpha stays open for this optional part and is closed in the return.
  if (settings.failAbovePercent) {
    heading += ", fails above " + Plain(*settings.failAbovePercent) + " %";
  }
  return heading + "):";
}

std::string ComparisonTest(const model::Comparison& comparison) {
  // Counts are dealt with first, so their wording holds whichever test the comparison used, pairs
  // included.
  if (comparison.settings.counts) {
    return "counts that repeat on both sides are judged by their change alone; where samples"
           " differ, by the " +
           TestName(comparison.test);
  }
  if (comparison.test == model::GateTest::PairedProcesses) {
    std::string text =
        TestName(comparison.test) + ", " + std::to_string(comparison.pairs) +
        " pairs run side by side in balanced blocks: the change is the centre of the pairs' "
        "after / before ratios, and its interval holds the median ratio of pairs like these, "
        "run in this invocation, as sure as said, not where another invocation's would land";
    // With 3 looks this adds "; p < 0.01667 at each of 3 looks, alpha 0.05 split evenly".
    if (comparison.looks > 1) {
      text += "; p < " + Level(comparison.decisionAlpha) + " at each of " +
              std::to_string(comparison.looks) + " looks, alpha " +
              Plain(comparison.settings.alpha) + " split evenly";
    }
    return text;
  }
  // The noun is written once and agrees with the first number: "5 processes before and 5 after".
  std::string text = std::string(TestName(comparison.test)) + " of " +
                     Processes(comparison.processesBefore) + " before and " +
                     std::to_string(comparison.processesAfter) + " after";
  if (comparison.test == model::GateTest::Samples) {
    text +=
        ": a process's own offset cannot be told from a change; zorvik-compare --run"
        " with --processes=5 or more tests the spread between processes";
  }
  return text;
}

std::string PValueText(double p) {
  if (std::isnan(p)) {
    return "-";
  }
  // The comparison uses the unrounded value, so 0.0004 reads "<0.001" and not "0.000", while 0.001
  // itself is written out.
  return p < 0.001 ? "<0.001" : model::FixedText(p, 3);
}

namespace {

// Counts read as more or fewer instructions, never as faster or slower.
std::string CountVerdictText(const model::EntryComparison& entry,
                             const model::GateSettings& settings) {
  // Exact counts have no spread to tell, so the text is empty and can be appended in each case.
  const std::string spread = entry.exact ? "" : SpreadText(entry);
  switch (entry.verdict) {
    case model::Verdict::WithinNoise:
      return entry.exact ? "unchanged" : "within the samples' spread" + spread;
    case model::Verdict::Faster:
      return "fewer instructions" + spread;
    case model::Verdict::Slower:
      return "more instructions" + spread;
    case model::Verdict::Failed:
      return "FAILED: more instructions by more than " +
             Plain(settings.failAbovePercent.value_or(0.0)) + " %" + spread;
    case model::Verdict::TooFewSamples:
    case model::Verdict::TooFewProcesses:
      // The settings are rebuilt from the limit and alpha alone. Passing `settings` on would carry
      // `counts` along, and VerdictText would call back here without end.
      return "samples differ, " + VerdictText(entry, {settings.failAbovePercent, settings.alpha}) +
             spread;
    case model::Verdict::NoTime:
      if (entry.samplesBefore == 0 && entry.samplesAfter == 0) {
        return "no count before or after";
      }
      return entry.samplesBefore == 0 ? "no count before" : "no count after";
    // These verdicts say nothing of speed or time, so they share VerdictText's wording, again
    // through rebuilt settings.
    case model::Verdict::MediansOnly:
    case model::Verdict::Unchanged:
    case model::Verdict::EntryFailed:
    case model::Verdict::Added:
    case model::Verdict::Removed:
      break;
  }
  return VerdictText(entry, {settings.failAbovePercent, settings.alpha});
}

}  // namespace

std::string VerdictText(const model::EntryComparison& entry, const model::GateSettings& settings) {
  if (settings.counts) {
    return CountVerdictText(entry, settings);
  }
  switch (entry.verdict) {
    case model::Verdict::WithinNoise:
      return "within noise";
    case model::Verdict::Unchanged:
      // Takes the end of the interval farther from 1: for 0.99 to 1.02 that is 0.02, written "±2.0
      // %".
      return "unchanged within ±" +
             SharePercent(std::max(1.0 - entry.ratioLow, entry.ratioHigh - 1.0));
    case model::Verdict::Faster:
      return "faster";
    case model::Verdict::Slower:
      return "slower";
    case model::Verdict::Failed:
      return "FAILED: slower by more than " + Plain(settings.failAbovePercent.value_or(0.0)) + " %";
    case model::Verdict::TooFewSamples:
      return "no verdict: " + std::to_string(entry.samplesBefore) + " and " +
             std::to_string(entry.samplesAfter) + " samples, " +
             std::to_string(model::kMinimumSamplesForVerdict) + " a side needed";
    case model::Verdict::MediansOnly:
      return "no test: medians only";
    case model::Verdict::EntryFailed:
      return "FAILED: the entry failed";
    case model::Verdict::TooFewProcesses:
      // Shows why more samples would not help: the number of processes limits how small p can get.
      // In an exact two-sided U test, 3 against 3 allow 20 orderings, so p is at least 2 / 20 =
      // 0.100, above a level of 0.05.
      return "no verdict: " + std::to_string(entry.processesBefore) + " and " +
             Processes(entry.processesAfter) + " cannot reach p < " + Level(settings.alpha) +
             " (at best " +
             model::FixedText(model::SmallestTwoSidedP(entry.processesBefore, entry.processesAfter),
                              3) +
             ")";
    case model::Verdict::NoTime:
      // Both sides empty must be asked first, since the line after it looks at the side before
      // alone.
      if (entry.samplesBefore == 0 && entry.samplesAfter == 0) {
        return "no time before or after";
      }
      return entry.samplesBefore == 0 ? "no time before" : "no time after";
    case model::Verdict::Added:
      return "added";
    case model::Verdict::Removed:
      return "removed";
  }
  // Every verdict listed above returns; this serves a value outside them.
  return "";
}

}  // namespace report
}  // namespace zorvik
