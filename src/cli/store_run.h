// --store: the run recorded in a store of runs, with its commit, branch and
// machine.
#ifndef ZORVIK_SRC_CLI_STORE_RUN_H
#define ZORVIK_SRC_CLI_STORE_RUN_H

#include <optional>
#include <string>

#include "model/analysis.h"
#include "model/run_results.h"
#include "store/store.h"
#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// The usage error of the store's options, as one line; empty when none.
[[nodiscard]] std::string StoreOptionsError(const Options& options);

// The store a run goes to, opened before the run so that a store that cannot
// be used costs no run.
class RunRecorder {
 public:
  // Opens and migrates the store of options.storeUrl, if any; false after
  // saying why on standard error.
  [[nodiscard]] bool Open(const Options& options);
  // Records the run whole; 1 after saying why it could not, else 0.
  [[nodiscard]] int Record(const Options& options, const model::RunResults& results,
                           const model::Analysis& analysis, int exitStatus, bool interrupted);

 private:
  std::optional<store::Store> store_;
};

// What the run is filed under: the options' commit, branch and machine, or
// their defaults from the environment, git and the host.
[[nodiscard]] store::RunInfo RunInfoOf(const Options& options);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_STORE_RUN_H
