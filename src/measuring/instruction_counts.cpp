// Callgrind's client requests and the dumps they ask for. Natively each
// request is a few instructions that do nothing; a build without valgrind's
// header (mingw) has none, and counts nothing.
#include "measuring/instruction_counts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>

#include "measuring/timed_calls.h"
#include "model/callgrind_output.h"
#include "platform/environment.h"
#include "zorvik/fixture.h"

// Valgrind runs no Windows program; a cross build may still see the host's
// header, which would not compile for the target.
#if defined(__has_include) && !defined(_WIN32)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZORVIK_HAS_CALLGRIND 1
#endif
#endif

namespace zorvik {
namespace measuring {

#ifdef ZORVIK_HAS_CALLGRIND
namespace {

// The dumps taken so far: callgrind numbers them from 1, over every thread,
// so each dump takes its number and asks for it under the lock.
std::uint64_t dumps = 0;  // NOLINT(*-avoid-non-const-global-variables): one worker, one count
std::mutex dumpLock;      // NOLINT(*-avoid-non-const-global-variables): guards `dumps`
// Whether callgrind collects on this thread. Its request toggles, so a count
// that a throwing body left on is not toggled off by the next start.
thread_local bool collecting = false;  // NOLINT(*-avoid-non-const-global-variables)

const std::string& DumpFolder() {
  static const std::string folder = platform::TakeEnvironmentVariable(kCallgrindFolderVariable);
  return folder;
}

std::string DumpName(std::uint64_t dump) { return "zorvik sample " + std::to_string(dump); }

// The file of dump `dump`: FOLDER/callgrind.out.N, or with separate threads
// FOLDER/callgrind.out.N-T for the valgrind thread T that asked for it; empty
// when there is neither.
std::string DumpPath(std::uint64_t dump) {
  const std::string name = std::string(kCallgrindFileName) + "." + std::to_string(dump);
  const std::filesystem::path folder(DumpFolder());
  std::error_code failure;
  if (std::filesystem::exists(folder / name, failure)) {
    return (folder / name).string();
  }
  for (const auto& file : std::filesystem::directory_iterator(folder, failure)) {
    if (file.path().filename().string().rfind(name + "-", 0) == 0) {
      return file.path().string();
    }
  }
  return "";
}

}  // namespace
#endif

bool UnderValgrind() noexcept {
#ifdef ZORVIK_HAS_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

void StartCountedCalls() {
#ifdef ZORVIK_HAS_CALLGRIND
  if (!UnderValgrind()) {
    throw std::runtime_error(
        "instructions are counted only under valgrind --tool=callgrind (run with "
        "--measure=instructions)");
  }
  if (DumpFolder().empty()) {
    throw std::runtime_error(std::string("instructions are counted only with ") +
                             kCallgrindFolderVariable + " naming callgrind's output folder");
  }
  CALLGRIND_ZERO_STATS;
  if (!collecting) {
    CALLGRIND_TOGGLE_COLLECT;
    collecting = true;
  }
#else
  throw std::runtime_error("this build has no valgrind header, so it counts no instructions");
#endif
}

CountedEvents FinishCountedCalls() {
#ifdef ZORVIK_HAS_CALLGRIND
  if (collecting) {
    CALLGRIND_TOGGLE_COLLECT;
    collecting = false;
  }
  std::uint64_t dump = 0;
  std::string name;
  {
    const std::lock_guard<std::mutex> lock(dumpLock);
    dump = ++dumps;
    name = DumpName(dump);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
  const std::string path = DumpPath(dump);
  std::string text;
  {
    std::ifstream file(path, std::ios::binary);
    if (path.empty() || !file) {
      throw std::runtime_error("callgrind wrote no count " + std::to_string(dump) + " into " +
                               DumpFolder() +
                               " (was the program started with --collect-atstart=no and "
                               "--callgrind-out-file?)");
    }
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::remove(path.c_str());
  model::CallgrindTotals read;
  std::string error;
  if (!model::ReadCallgrindTotals(text, read, error)) {
    throw std::runtime_error("callgrind's count in " + path + " cannot be read: " + error);
  }
  if (read.trigger != "Client Request: " + name) {
    throw std::runtime_error("callgrind's dump " + path + " is not of " + name + " but of '" +
                             read.trigger + "'");
  }
  const std::int64_t instructions = model::EventTotal(read, "Ir");
  if (instructions < 0) {
    throw std::runtime_error("callgrind's dump " + path + " counts no instructions (Ir)");
  }
  CountedEvents counted;
  counted.instructions = static_cast<std::uint64_t>(instructions);
  if (model::EventTotal(read, "I1mr") >= 0) {
    model::CacheAccesses accesses;
    if (!model::CacheAccessesOf(read, accesses, error)) {
      throw std::runtime_error("callgrind's cache counts in " + path + " cannot be read: " + error);
    }
    counted.cache = accesses;
  }
  return counted;
#else
  throw std::runtime_error("this build has no valgrind header, so it counts no instructions");
#endif
}

const LoopInstructions& EmptyLoopInstructions() {
  static const LoopInstructions loop = [] {
    // The loop of a bare TestFixture, whose body does nothing: once with no
    // call, the sample's own instructions, and once with kCalls. Each twice,
    // the first of each left out as the entries' first samples are.
    constexpr std::uint64_t kCalls = 1000;
    LoopInstructions counted;
    std::uint64_t withCalls = 0;
    for (int round = 0; round < 2; ++round) {
      TestFixture empty;
      const SampleTimes bare = TimeCalls(empty, 0, true);
      counted.perSample = bare.instructions;
      counted.perSampleCache = bare.cache.value_or(model::CacheAccesses());
      withCalls = TimeCalls(empty, kCalls, true).instructions;
    }
    counted.perCall = static_cast<double>(withCalls - counted.perSample) / kCalls;
    return counted;
  }();
  return loop;
}

}  // namespace measuring
}  // namespace zorvik
