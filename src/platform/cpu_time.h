// The CPU time that the process has used, all its threads together.
#ifndef ZORVIK_SRC_PLATFORM_CPU_TIME_H
#define ZORVIK_SRC_PLATFORM_CPU_TIME_H

#include <cstdint>

namespace zorvik {
namespace platform {

// Nanoseconds of CPU time, user and system, that every thread of the process
// has used since it started. Its step is the system's: a few milliseconds on
// Windows, finer on Linux.
[[nodiscard]] std::uint64_t ProcessCpuNanoseconds() noexcept;

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_CPU_TIME_H
