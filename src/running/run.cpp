// zorvik::Run: the two stages, baselines first, and the report around them.
#include "zorvik/run.h"

#include "running/run_guard.h"
#include "running/session.h"

namespace zorvik {

void Run(int /*argc*/, char** /*argv*/) {
  const runner::RunGuard guard("zorvik::Run");
  runner::SessionProfile profile;
  // Run reads no environment: the console decides its colours, NO_COLOR or not.
  profile.colors = ColorMode::Auto;
  (void)runner::RunSession(profile);
}

}  // namespace zorvik
