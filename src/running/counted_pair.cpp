// Before and after counted once each, in that order.
#include "running/counted_pair.h"

#include <array>
#include <iostream>
#include <string>

#include "reporting/output_file.h"
#include "reporting/results_reader.h"
#include "running/child_run.h"
#include "running/exit_status.h"
#include "running/gate.h"
#include "running/interrupt.h"

namespace zorvik {
namespace runner {

namespace {

// Counts two programs one after the other and hands both results to the gate comparison, whose
// status becomes the return value. Index 0 is before and 1 is after in the names, programs, JSON
// paths, files and results alike, so they must keep the same order. CountSide runs one child,
// parses its text and refuses anything but instruction counts; RunCountedPair keeps that text for
// the side's JSON file. A failure on either side returns before anything is compared.
constexpr std::array<const char*, 2> kSideNames = {"before", "after"};

// The side's counted run, and its document for a JSON file; false, with the
// reason on standard error, when it gave no counts.
bool CountSide(const AlternatingRun& run, std::size_t side, model::MeasuredRun& measured,
               std::string& text) {
  ChildRun child;
  child.where =
      std::string("zorvik-compare: ") + kSideNames[side] + " (" + run.programs[side] + ")";
  child.arguments = {run.programs[side]};
  child.arguments.insert(child.arguments.end(), run.programOptions.begin(),
                         run.programOptions.end());
  child.resultsOption = "--json=";
  child.timeoutSeconds = run.timeoutSeconds;
  child.lost = "nothing is compared";
  std::cerr << "zorvik-compare: counting " << kSideNames[side] << " (" << run.programs[side] << ")"
            << std::endl;
  std::string ended;
  if (!RunForResults(child, text, ended)) {
    return false;
  }
  std::string error;
  // Starts as Time, so results that do not set it to Instructions are refused below.
  report::ResultsMeasure measure = report::ResultsMeasure::Time;
  if (!report::ParseResults(text, "its results", measured, error, &measure)) {
    std::cerr << child.where << " " << ended << " without results (" << error << ")" << std::endl;
    return false;
  }
  if (measure != report::ResultsMeasure::Instructions) {
    std::cerr << child.where << " gave times, not instruction counts: it does not count"
              << " with --measure=instructions" << std::endl;
    return false;
  }
  return true;
}

}  // namespace

int RunCountedPair(const AlternatingRun& run, const model::GateSettings& settings,
                   std::ostream& out, ColorMode colors) {
  // The files are opened, and so checked, before the first process runs.
  std::array<report::OutputFile, 2> files;
  for (std::size_t side = 0; side < 2; ++side) {
    std::string error;
    // An empty path leaves the file unopened, and the same test below skips the write.
    if (!run.jsonPaths[side].empty() && !files[side].Open(run.jsonPaths[side], error)) {
      std::cerr << "zorvik-compare: " << error << std::endl;
      return kUsageStatus;
    }
  }
  const InterruptHandlers handlers;
  std::array<model::MeasuredRun, 2> sides;
  for (std::size_t side = 0; side < 2; ++side) {
    std::string text;
    const bool counted = CountSide(run, side, sides[side], text);
    // Checked before the side's own outcome, so an interrupt during the child gives 128 plus the
    // signal (130 for signal 2), not kUsageStatus. A side that did count is then not written
    // either.
    if (InterruptHandlers::signal() != 0) {
      return SignalStatus(InterruptHandlers::signal());
    }
    if (!counted) {
      return kUsageStatus;
    }
    if (!run.jsonPaths[side].empty()) {
      std::string error;
      files[side].stream() << text;
      // The before file is committed ahead of the second child's start, so a later failure of the
      // after side does not hold it back.
      if (!files[side].Commit(true, error)) {
        std::cerr << "zorvik-compare: " << error << std::endl;
        return kUsageStatus;
      }
    }
  }
  const std::string heading = run.programs[0] + " -> " + run.programs[1] + ", counted";
  return CompareAndPrint(sides[0], sides[1], settings, heading, out, colors, "zorvik-compare");
}

}  // namespace runner
}  // namespace zorvik
