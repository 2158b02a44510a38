// One run of the suite, whichever front door it came through.
#ifndef ZORVIK_SRC_RUNNING_SESSION_H
#define ZORVIK_SRC_RUNNING_SESSION_H

#include <iostream>
#include <ostream>

#include "model/run_results.h"
#include "reporting/report.h"
#include "running/runner.h"

namespace zorvik {
namespace runner {

// What tells zorvik::Run's run from zorvik::Main's: Run keeps the defaults,
// its report alone and exceptions let out.
struct SessionProfile {
  RunConfig config;
  ColorMode colors = ColorMode::Auto;
  // Where the report goes.
  std::ostream* report = &std::cout;
  // The status line of long entries; only for a terminal.
  bool progress = false;
  // The cost of a call and the clock's step, measured before the suite so
  // that they do not depend on what ran before.
  bool measureMachine = false;
};

// The stages with their report. The caller holds the RunGuard.
[[nodiscard]] model::RunResults RunSession(const SessionProfile& profile);

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_SESSION_H
