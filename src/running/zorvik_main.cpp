// The entry point of zorvik::main, for programs that hold only declarations.
// It runs them all; with --json=FILE it also writes the results to FILE.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "zorvik/json_results.h"
#include "zorvik/run.h"

int main(int argc, char** argv) {
  // The C runtime hands the arguments over as a pointer and a count.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv, argv + argc);
  constexpr std::string_view kJsonOption = "--json=";
  std::string jsonPath;
  bool writeJson = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i].substr(0, kJsonOption.size()) == kJsonOption) {
      jsonPath = std::string(arguments[i].substr(kJsonOption.size()));
      writeJson = true;
    }
  }

  // Opened before the run, so that a path that cannot be written stops the
  // program at once rather than after every benchmark has run.
  std::ofstream json;
  if (writeJson) {
    json.open(jsonPath, std::ios::binary);
    if (!json) {
      std::cerr << "zorvik: cannot open " << jsonPath << " for the JSON results\n";
      return 1;
    }
  }

  zorvik::Run(argc, argv);

  if (writeJson) {
    zorvik::WriteJsonResults(json);
    json.close();
    if (!json) {
      std::cerr << "zorvik: cannot write the JSON results to " << jsonPath << "\n";
      return 1;
    }
  }
  return 0;
}
