// A child's results through a private temporary file, removed on every path.
#include "running/child_run.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/child_process.h"
#include "platform/files.h"
#include "running/interrupt.h"

namespace zorvik {
namespace runner {

bool RunForResults(const ChildRun& run, std::string& text, std::string& ended) {
  std::string error;
  const std::string path = platform::CreateTemporaryFile(error);
  if (path.empty()) {
    std::cerr << run.where << ": no temporary file for its results: " << error << std::endl;
    return false;
  }
  std::vector<std::string> arguments = run.arguments;
  platform::ChildSettings settings;
  settings.environment = run.environment;
  if (!run.resultsOption.empty()) {
    arguments.push_back(run.resultsOption + path);
  }
  if (!run.resultsVariable.empty()) {
    settings.environment.push_back(run.resultsVariable + "=" + path);
  }
  settings.timeoutSeconds = run.timeoutSeconds;
  settings.discardOutput = true;
  settings.stop = &InterruptHandlers::signal();
  const platform::ChildOutcome outcome = platform::RunChild(arguments, settings);
  {
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::remove(path.c_str());
  ended = outcome.description;
  if (outcome.end == platform::ChildEnd::Exited) {
    return true;
  }
  if (outcome.end != platform::ChildEnd::Stopped) {
    std::cerr << run.where << " " << outcome.description << "; " << run.lost << std::endl;
  }
  return false;
}

}  // namespace runner
}  // namespace zorvik
