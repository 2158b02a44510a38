// The command line that a worker process gets from zorvik::Main's options.
#ifndef ZORVIK_SRC_CLI_WORKER_OPTIONS_H
#define ZORVIK_SRC_CLI_WORKER_OPTIONS_H

#include <string>
#include <vector>

#include "zorvik/options.h"

namespace zorvik {
namespace cli {

// The options that a worker process gets to run as this process would: the
// selection and the sampling's options, none of the outputs.
[[nodiscard]] std::vector<std::string> WorkerOptions(const Options& options);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_WORKER_OPTIONS_H
