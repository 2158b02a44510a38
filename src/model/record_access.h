// The library's own access to a record's plan and latest result.
#ifndef ZORVIK_SRC_MODEL_RECORD_ACCESS_H
#define ZORVIK_SRC_MODEL_RECORD_ACCESS_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/entry_result.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace model {

// What the registration asked for. Never changed by a run.
struct Plan {
  std::uint64_t samples = 0;  // 0: automatic sampling
  std::uint64_t callsPerSample = 0;
  // The values of a member of a parameterised family, one per list, the lists'
  // names and the family's name; all empty for any other entry.
  std::vector<std::int64_t> arguments;
  std::vector<std::string> argumentNames;
  std::string familyName;
  // How the declaring translation unit was built, as its declaration macro
  // saw it; empty for entries registered by a call.
  std::optional<bool> optimised;
  std::optional<bool> ndebug;
  // The threads that run the body at once, for an entry declared with a thread
  // list; 0 for any other entry, whose body runs on the run's own thread.
  int threads = 0;
  // The name is the test name alone, without the empty group's ".".
  bool nameAlone = false;
  // The unit of the entry's times in the outputs; Automatic: the run's.
  TimeUnit unit = TimeUnit::Automatic;
};

}  // namespace model

namespace detail {

struct RecordAccess {
  [[nodiscard]] static const model::Plan& PlanOf(const BenchmarkInfo& info);
  [[nodiscard]] static model::Plan& PlanOf(BenchmarkInfo& info);
  [[nodiscard]] static std::shared_ptr<const model::EntryResult> ResultOf(
      const BenchmarkInfo& info);
  static void Publish(const BenchmarkInfo& info, std::shared_ptr<const model::EntryResult> result);
};

}  // namespace detail

namespace model {

[[nodiscard]] inline const Plan& PlanOf(const BenchmarkInfo& info) {
  return detail::RecordAccess::PlanOf(info);
}

// The record's latest result, whole: a reader on any thread gets either the
// one before a Publish or the one it published, never a mix.
[[nodiscard]] inline std::shared_ptr<const EntryResult> ResultOf(const BenchmarkInfo& info) {
  return detail::RecordAccess::ResultOf(info);
}

// Replaces the record's latest result as a whole; the record shares it, it
// is not copied.
inline void Publish(const BenchmarkInfo& info, std::shared_ptr<const EntryResult> result) {
  detail::RecordAccess::Publish(info, std::move(result));
}
inline void Publish(const BenchmarkInfo& info, EntryResult result) {
  Publish(info, std::make_shared<const EntryResult>(std::move(result)));
}

// The result of an entry that has not run: the plan's samples and calls.
[[nodiscard]] EntryResult FreshResult(const BenchmarkInfo& info);

// Back to the state of a record that has not run, the plan kept.
inline void ResetResults(const BenchmarkInfo& info) { Publish(info, FreshResult(info)); }

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RECORD_ACCESS_H
