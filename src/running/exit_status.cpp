// The precedence of the exit statuses.
#include "running/exit_status.h"

#include <algorithm>
#include <cstddef>

namespace zorvik {
namespace runner {

namespace {

// Higher for a status that goes before; 0 for success and any status that
// kStatusPrecedence does not name.
std::size_t Rank(int status) {
  const int named = status > kSignalStatusBase ? kSignalStatusBase : status;
  const auto* found = std::find(kStatusPrecedence.begin(), kStatusPrecedence.end(), named);
  return static_cast<std::size_t>(kStatusPrecedence.end() - found);
}

}  // namespace

void ExitStatus::Note(int noted) {
  if (Rank(noted) > Rank(status)) {
    status = noted;
  }
}

}  // namespace runner
}  // namespace zorvik
