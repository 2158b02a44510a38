// zorvik::Run: the two stages, baselines first, and the report around them.
#include "zorvik/run.h"

#include "running/color_choice.h"
#include "running/run_guard.h"
#include "running/session.h"

namespace zorvik {

void Run(int /*argc*/, char** /*argv*/) {
  const runner::RunGuard guard("zorvik::Run");
  runner::SessionProfile profile;
  profile.colors = runner::ColorsFor(ColorMode::Auto);  // NO_COLOR, as for Main
  (void)runner::RunSession(profile);
}

}  // namespace zorvik
