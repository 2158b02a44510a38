// The entry point of zorvik::main, for programs that hold only declarations.
// It runs them all; with --json=FILE it also writes the results to FILE.
#include <cstring>
#include <fstream>
#include <iostream>

#include "zorvik/json_results.h"
#include "zorvik/run.h"

int main(int argc, char** argv) {
  const char* jsonPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--json=", 7) == 0) {
      jsonPath = argv[i] + 7;
    }
  }

  // Opened before the run, so that a path that cannot be written stops the
  // program at once rather than after every benchmark has run.
  std::ofstream json;
  if (jsonPath != nullptr) {
    json.open(jsonPath, std::ios::binary);
    if (!json) {
      std::cerr << "zorvik: cannot open " << jsonPath << " for the JSON results\n";
      return 1;
    }
  }

  zorvik::Run(argc, argv);

  if (jsonPath != nullptr) {
    zorvik::WriteJsonResults(json);
    json.close();
    if (!json) {
      std::cerr << "zorvik: cannot write the JSON results to " << jsonPath << "\n";
      return 1;
    }
  }
  return 0;
}
