// The program's and the host's facts, computed once for every output.
#include "reporting/run_context.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <thread>

#include "model/registry.h"
#include "platform/host_info.h"

namespace zorvik {
namespace report {

namespace {

// ISO 8601 with the offset written as +02:00, as the tools expect; without a
// known offset, the local time alone.
std::string DateText() {
  std::tm local{};
  std::array<char, 40> text{};
  if (!platform::LocalTimeNow(local) ||
      std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local) == 0) {
    return "";
  }
  std::string date = text.data();
  const std::size_t offset = date.find_first_of("+-", 19);
  if (offset != std::string::npos && date.size() == offset + 5) {
    date.insert(date.size() - 2, ":");
  }
  return date;
}

std::string CompilerText() {
#if defined(__clang__) || defined(__INTEL_LLVM_COMPILER)
  return __VERSION__;  // "Clang 14.0.6", or with its vendor in front
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#elif defined(_MSC_VER)
  return "MSVC " + std::to_string(_MSC_FULL_VER);
#else
  return "";
#endif
}

}  // namespace

RunContext CurrentContext() {
  RunContext context;
  context.date = DateText();
  context.hostName = platform::HostName();
  context.executable = platform::ExecutablePath();
  context.cpus = std::thread::hardware_concurrency();
  context.compiler = CompilerText();
#if defined(NDEBUG)
  context.buildType = "release";
#else
  context.buildType = "debug";
#endif
  context.host = platform::CurrentHostState();
  context.pinnedCpu = platform::PinnedCpu();
  const auto note = [&context](const std::shared_ptr<BenchmarkInfo>& info) {
    context.mostThreads = std::max(context.mostThreads, info->getThreads());
  };
  BenchmarkRegistry::instance().forEachBaseline(note);
  BenchmarkRegistry::instance().forEachTest(note);
  context.teamCpus = platform::TeamCpus().size();
  return context;
}

}  // namespace report
}  // namespace zorvik
