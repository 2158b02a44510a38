// One run of the suite, whichever front door it came through.
#include "running/session.h"

#include "measuring/call_overhead.h"
#include "measuring/clock_step.h"
#include "reporting/console_reporter.h"

namespace zorvik {
namespace runner {

model::RunResults RunSession(const SessionProfile& profile) {
  // Without measureMachine these starting values go into the results unchanged; RunInProcesses
  // turns it off and then puts in the first worker's figures, if it has any.
  double callOverheadNs = model::RunResults{}.callOverheadNs;
  double clockStepNs = model::kDefaultClockStepNanoseconds;
  if (profile.measureMachine) {
    callOverheadNs = measuring::MeasureCallOverheadNs();
    clockStepNs = measuring::MeasureClockStepNs();
  }
  report::ConsoleReporter reporter(*profile.report, profile.colors, profile.progress);
  model::RunResults results = RunStages(profile.config, reporter);
  // Set only after RunStages returns, so the reporter's RunEnded has already run without these two
  // measured figures.
  results.callOverheadNs = callOverheadNs;
  results.clockStepNs = clockStepNs;
  return results;
}

}  // namespace runner
}  // namespace zorvik
