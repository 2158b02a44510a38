// The clock on Windows: the performance counter, in nanoseconds.
#include <windows.h>

#include "platform/clock.h"
#include "platform/ticks_to_nanoseconds.h"

namespace zorvik {

std::uint64_t NowNanoseconds() {
  // Neither call fails on Windows XP and later, and the frequency stays fixed
  // from boot on, so nothing is checked or kept.
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return platform::TicksToNanoseconds(static_cast<std::uint64_t>(counter.QuadPart),
                                      static_cast<std::uint64_t>(frequency.QuadPart));
}

}  // namespace zorvik
