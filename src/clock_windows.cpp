// The microsecond clock on Windows: the performance counter.
#include <windows.h>

#include "clock.h"

namespace zorvik {

std::uint64_t NowMicroseconds() {
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  const auto ticks = static_cast<std::uint64_t>(counter.QuadPart);
  const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
  // Whole seconds and the remainder separately: ticks * 1000000 would overflow
  // 64 bits after about 21 days of uptime at a 10 MHz counter.
  return (ticks / perSecond) * 1000000U + (ticks % perSecond) * 1000000U / perSecond;
}

}  // namespace zorvik
