// Instruction counts of a sample's calls, through callgrind's client
// requests: the program runs under valgrind --tool=callgrind with collection
// off, and each counted sample turns it on around its calls alone, then has
// callgrind dump the count into the private folder that the parent named.
#ifndef ZORVIK_SRC_MEASURING_INSTRUCTION_COUNTS_H
#define ZORVIK_SRC_MEASURING_INSTRUCTION_COUNTS_H

#include <cstdint>
#include <optional>

#include "model/cache_accesses.h"

namespace zorvik {
namespace measuring {

// The environment variable that names the folder callgrind writes its dumps
// into, as --callgrind-out-file=FOLDER/callgrind.out.
constexpr const char* kCallgrindFolderVariable = "ZORVIK_CALLGRIND_FOLDER";
// The file name in that folder; callgrind adds ".N" for its N-th dump, and
// "-T" for valgrind's thread T with --separate-threads=yes.
constexpr const char* kCallgrindFileName = "callgrind.out";

// Whether this process runs under valgrind; false in a build without
// valgrind's header, which cannot ask.
[[nodiscard]] bool UnderValgrind() noexcept;

// Turns collection on for the calls that follow, from a count of 0. Throws
// std::runtime_error when the process does not run under callgrind, or was
// not told its dump folder.
void StartCountedCalls();
// What a dump counted: its instructions, and where callgrind simulated the
// caches, its accesses by level.
struct CountedEvents {
  std::uint64_t instructions = 0;
  std::optional<model::CacheAccesses> cache;
};
// Turns collection off, dumps the count, and returns it: what was executed
// since StartCountedCalls, read back from the dump, which is removed. Throws
// std::runtime_error when the dump cannot be read.
[[nodiscard]] CountedEvents FinishCountedCalls();

// The timed loop's own instructions, counted on an empty body: those of a
// sample beside its calls (the clock's readings, the requests' remains), and
// those of each call. Counted once per process, on first use.
struct LoopInstructions {
  std::uint64_t perSample = 0;
  double perCall = 0.0;
  // With the cache simulation, the accesses of a sample beside its calls.
  model::CacheAccesses perSampleCache;
};
[[nodiscard]] const LoopInstructions& EmptyLoopInstructions();

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_INSTRUCTION_COUNTS_H
