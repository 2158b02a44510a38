// Initialize, RunSpecifiedBenchmarks and their kin: the program's command line
// handed to zorvik::Main, with the filter and context that the code adds.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "benchmark_api/entry_fixture.h"
#include "benchmark_api/families.h"
#include "zorvik/main.h"

namespace benchmark {

namespace {

struct CommandLine {
  std::vector<std::string> arguments{"benchmark"};
  std::string filter;  // from SetBenchmarkFilter or RunSpecifiedBenchmarks(filter)
  std::vector<std::pair<std::string, std::string>> context;
  std::optional<TimeUnit> unit;  // from SetDefaultTimeUnit
};

const char* UnitText(TimeUnit unit) {
  switch (unit) {
    case kMicrosecond:
      return "us";
    case kMillisecond:
      return "ms";
    case kSecond:
      return "s";
    case kNanosecond:
      break;
  }
  return "ns";
}

CommandLine& Saved() {
  static CommandLine line;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
  return line;
}

// zorvik::Main's status. A skipped entry (zorvik::SkipEntry) leaves it at 0,
// as Google Benchmark's skip does.
int RunEntries() {
  (void)internal::RegisterEntries();  // the families become zorvik's entries here
  CommandLine& line = Saved();
  std::vector<std::string> arguments = line.arguments;
  // Before the program's own arguments, which may choose another unit.
  if (line.unit) {
    arguments.insert(arguments.begin() + 1,
                     std::string("--benchmark_time_unit=") + UnitText(*line.unit));
  }
  for (const auto& pair : line.context) {
    arguments.push_back("--context=" + pair.first + "=" + pair.second);
  }
  if (!line.filter.empty()) {
    arguments.push_back("--benchmark_filter=" + line.filter);
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    argv.push_back(&argument[0]);
  }
  argv.push_back(nullptr);
  return zorvik::Main(static_cast<int>(arguments.size()), argv.data());
}

std::size_t Ran() {
  std::size_t ran = 0;
  for (const auto& entry : internal::RegisterEntries()) {
    ran += entry->getState() != zorvik::EntryState::NotRun ? 1 : 0;
  }
  return ran;
}

}  // namespace

void Initialize(int* argc, char** argv, void (*)()) {
  // zorvik::Main reads every argument, its own options and the
  // --benchmark_* ones alike, so none is left over for the program.
  if (argc == nullptr || argv == nullptr || *argc < 1) {
    return;
  }
  Saved().arguments.assign(argv, argv + *argc);  // NOLINT(*-pointer-arithmetic): argc long
  *argc = 1;
}

bool ReportUnrecognizedArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // NOLINTNEXTLINE(*-pointer-arithmetic): argv holds argc arguments
    std::cerr << argv[0] << ": error: unrecognized command-line flag: " << argv[i] << std::endl;
  }
  return argc > 1;
}

std::size_t RunSpecifiedBenchmarks() {
  const int status = RunEntries();
  if (status != 0) {
    std::cout.flush();
    std::exit(status);  // NOLINT(concurrency-mt-unsafe): the run is over
  }
  return Ran();
}

std::size_t RunSpecifiedBenchmarks(std::string filter) {
  Saved().filter = std::move(filter);
  return RunSpecifiedBenchmarks();
}

void Shutdown() {}

void ClearRegisteredBenchmarks() { internal::ClearFamilies(); }

// zorvik's --help, which names every option, Google Benchmark's among them.
void PrintDefaultHelp() {
  std::string program = Saved().arguments.front();
  std::string help = "--help";
  std::array<char*, 3> argv = {&program[0], &help[0], nullptr};
  (void)zorvik::Main(2, argv.data());
}

void AddCustomContext(const std::string& key, const std::string& value) {
  Saved().context.emplace_back(key, value);
}

std::string GetBenchmarkFilter() { return Saved().filter; }

void SetBenchmarkFilter(std::string filter) { Saved().filter = std::move(filter); }

std::int32_t GetBenchmarkVerbosity() {
  // zorvik::Main checks --v's value; the last one given counts, 0 without.
  const std::vector<std::string>& arguments = Saved().arguments;
  std::int32_t level = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i].rfind("--v=", 0) == 0) {
      level = std::atoi(arguments[i].c_str() + 4);  // NOLINT(*-pointer-arithmetic,cert-err34-c)
    } else if (arguments[i] == "--v" && i + 1 < arguments.size()) {
      level = std::atoi(arguments[++i].c_str());  // NOLINT(cert-err34-c)
    }
  }
  return level;
}

TimeUnit GetDefaultTimeUnit() { return Saved().unit.value_or(kNanosecond); }

void SetDefaultTimeUnit(TimeUnit unit) { Saved().unit = unit; }

namespace internal {

int Main(int argc, char** argv) {
  Initialize(&argc, argv);
  if (ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  return RunEntries();
}

}  // namespace internal
}  // namespace benchmark
