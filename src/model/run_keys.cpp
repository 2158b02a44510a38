// The JSON's own keys of a run: Google Benchmark's and zorvik's.
#include "model/run_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zorvik {
namespace model {

namespace {

// In the order of RunKey.
constexpr std::array<const char*, static_cast<std::size_t>(RunKey::Label) + 1> kKeys = {
    "name",
    "family_index",
    "per_family_instance_index",
    "run_name",
    "run_type",
    "repetitions",
    "repetition_index",
    "process_index",
    "threads",
    "iterations",
    "real_time",
    "cpu_time",
    "time_unit",
    "aggregate_name",
    "aggregate_unit",
    "error_occurred",
    "error_message",
    "skipped",
    "skip_message",
    "no_time_reason",
    "group",
    "args",
    "kind",
    "state",
    "samples",
    "calls_per_sample",
    "time_reported_by_body",
    "best_microseconds",
    "total_microseconds",
    "involuntary_switches",
    "voluntary_switches",
    "cpu_migrations",
    "interrupted_samples",
    "interrupted_samples_left_out",
    "baseline_ratio",
    "per_call_ratio",
    "per_call_ratio_low",
    "per_call_ratio_high",
    "median_ratio",
    "median_ratio_low",
    "median_ratio_high",
    "median_ratio_confidence",
    "warnings",
    "cpu_coefficient",
    "real_coefficient",
    "big_o",
    "rms",
    "bytes_per_second",
    "items_per_second",
    "label",
};

// The array's length comes from Label, the last enumerator, so a missing string leaves a null at
// the end: with 51 enumerators and 50 strings, kKeys[50] is null. A surplus string already fails
// to compile.
constexpr bool EveryKeySpelled() {
  for (const char* key : kKeys) {
    if (key == nullptr) {
      return false;
    }
  }
  return true;
}
// This proves the count, not the order: two swapped strings would pass, and KeyText would return
// the wrong names.
static_assert(EveryKeySpelled(), "each RunKey has its text");

}  // namespace

// The lookup has no bounds check, so Label must stay the last enumerator. The text is a literal
// and outlives every caller.
const char* KeyText(RunKey key) { return kKeys[static_cast<std::size_t>(key)]; }

bool IsRunKey(const std::string& key) {
  // std::string's == compares the characters, not the pointers, and exactly: "name" matches,
  // "Name" does not.
  return std::any_of(kKeys.begin(), kKeys.end(), [&key](const char* own) { return key == own; });
}

}  // namespace model
}  // namespace zorvik
