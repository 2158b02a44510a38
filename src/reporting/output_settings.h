// What the user chose for the files' figures beside the run itself.
#ifndef ZORVIK_SRC_REPORTING_OUTPUT_SETTINGS_H
#define ZORVIK_SRC_REPORTING_OUTPUT_SETTINGS_H

#include <string>
#include <utility>
#include <vector>

#include "zorvik/options.h"

namespace zorvik {
namespace report {

struct OutputSettings {
  // The unit of the times; Automatic writes nanoseconds.
  TimeUnit unit = TimeUnit::Automatic;
  // The user's pairs, added to the context after zorvik's own.
  std::vector<std::pair<std::string, std::string>> context;
};

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_OUTPUT_SETTINGS_H
