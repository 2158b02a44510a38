// The exit statuses of zorvik::Main and zorvik-compare, and which one a run
// that earned several of them gives.
#ifndef ZORVIK_SRC_RUNNING_EXIT_STATUS_H
#define ZORVIK_SRC_RUNNING_EXIT_STATUS_H

#include <array>

namespace zorvik {
namespace runner {

constexpr int kSuccessStatus = 0;
// An entry failed, or an output or standard output could not be written.
constexpr int kFailedStatus = 1;
// A usage error, a file that cannot be used, or a comparison that judged
// nothing because no entry has times on both sides.
constexpr int kUsageStatus = 2;
// The gate found an entry slower than it allows.
constexpr int kSlowerStatus = 3;
// A signal's status is this plus the signal's number.
constexpr int kSignalStatusBase = 128;

[[nodiscard]] constexpr int SignalStatus(int signal) { return kSignalStatusBase + signal; }

// The statuses from the one that goes before all others; kSignalStatusBase
// stands for every signal's status, and kSuccessStatus comes last.
constexpr std::array<int, 4> kStatusPrecedence = {kSignalStatusBase, kFailedStatus, kUsageStatus,
                                                  kSlowerStatus};

// The status of all that was noted, by kStatusPrecedence.
class ExitStatus {
 public:
  void Note(int status);
  [[nodiscard]] int value() const { return status; }

 private:
  int status = kSuccessStatus;
};

}  // namespace runner
}  // namespace zorvik

#endif  // ZORVIK_SRC_RUNNING_EXIT_STATUS_H
