// Facts about the running program for the context of the JSON results.
#ifndef ZORVIK_SRC_PLATFORM_HOST_INFO_H
#define ZORVIK_SRC_PLATFORM_HOST_INFO_H

#include <ctime>
#include <string>

namespace zorvik {
namespace platform {

// The machine's name; empty if the system does not tell.
[[nodiscard]] std::string HostName();

// The full path of the running executable; empty if the system does not tell.
[[nodiscard]] std::string ExecutablePath();

// The local date and time now, with the system's time zone; false if the
// system cannot tell.
[[nodiscard]] bool LocalTimeNow(std::tm& local);

}  // namespace platform
}  // namespace zorvik

#endif  // ZORVIK_SRC_PLATFORM_HOST_INFO_H
