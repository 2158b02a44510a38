// The JSON's own keys of a run: Google Benchmark's and zorvik's.
#include "model/run_keys.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace model {

// Tells whether a key is one of a fixed set of names, by comparing it with each in turn until one
// matches. The match is exact, case and length included: "threads" is found, while "Threads",
// "thread" and "threads:2" are not, and an empty key matches nothing. The function reads only its
// argument and a constant table, so calls from several threads need no lock and their order does
// not matter.
bool IsRunKey(const std::string& key) {
  // The stated size has to move with the list. A 45th name under a size of 44 does not compile,
  // but a name taken out without lowering the size does: the last element is then a null pointer,
  // and the search below would compare a string with null, which is undefined. The order of the
  // names has no effect on the answer.
  static constexpr std::array<const char*, 44> kKeys = {"name",
                                                        "family_index",
                                                        "per_family_instance_index",
                                                        "run_name",
                                                        "run_type",
                                                        "repetitions",
                                                        "repetition_index",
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
                                                        "best_microseconds",
                                                        "total_microseconds",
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
                                                        "time_reported_by_body"};
  // With a std::string on the left, == compares characters, not addresses. A key that matches no
  // name costs 44 comparisons; "name", the first, costs one.
  return std::any_of(kKeys.begin(), kKeys.end(), [&key](const char* own) { return key == own; });
}

}  // namespace model
}  // namespace zorvik
