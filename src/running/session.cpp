// One run of the suite, and the exit status that its outcome makes.
#include "running/session.h"

#include "measuring/call_overhead.h"
#include "measuring/clock_step.h"
#include "reporting/console_reporter.h"

namespace zorvik {
namespace runner {

// Runs the stages with a console report and ranks exit statuses. The machine's figures are
// measured before the stages but stored after them, so the reporter's RunEnded does not see them
// in the results.
model::RunResults RunSession(const SessionProfile& profile) {
  double callOverheadNs = model::RunResults{}.callOverheadNs;
  double clockStepNs = model::kDefaultClockStepNanoseconds;
  if (profile.measureMachine) {
    callOverheadNs = measuring::MeasureCallOverheadNs();
    clockStepNs = measuring::MeasureClockStepNs();
  }
  report::ConsoleReporter reporter(*profile.report, profile.colors, profile.progress);
  model::RunResults results = RunStages(profile.config, reporter);
  results.callOverheadNs = callOverheadNs;
  results.clockStepNs = clockStepNs;
  return results;
}

namespace {

int Rank(int status) {
  if (status > 128) {
    return 4;
  }
  switch (status) {
    case 1:
      return 3;
    case 2:
      return 2;
    case 3:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// Notes of 3, 1 and 2 leave 1, whose rank is highest; on equal ranks the first stays, so 130 is
// not replaced by 143.
void ExitStatus::Note(int noted) {
  if (Rank(noted) > Rank(status)) {
    status = noted;
  }
}

}  // namespace runner
}  // namespace zorvik
