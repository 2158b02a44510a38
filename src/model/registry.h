// The process-wide registry of baselines and benchmarks.
#ifndef ZORVIK_SRC_MODEL_REGISTRY_H
#define ZORVIK_SRC_MODEL_REGISTRY_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zorvik/benchmark_info.h"

namespace zorvik {

// Two append-only lists in registration order, each guarded by its own mutex
// for the length of one operation. A visit runs over a copy of its list taken
// as it starts, with no lock held, so its visitor may call anything; an entry
// added meanwhile is not visited. Adding to the list that this thread visits
// throws std::logic_error, since that entry would silently not run.
class BenchmarkRegistry {
 public:
  using Visitor = std::function<void(std::shared_ptr<BenchmarkInfo>)>;
  using List = std::vector<std::shared_ptr<BenchmarkInfo>>;

  static BenchmarkRegistry& instance();

  void addTest(std::shared_ptr<BenchmarkInfo> info);
  void addBaseline(std::shared_ptr<BenchmarkInfo> info);

  void forEachTest(Visitor visitor);
  void forEachBaseline(Visitor visitor);

  // Copies of a list, taken under its own lock alone.
  [[nodiscard]] List copyTests();
  [[nodiscard]] List copyBaselines();

  // The entry that this thread's current visit has handed out, or null.
  [[nodiscard]] static const BenchmarkInfo* visitedEntry() noexcept;
  // Where the calling thread's visited entry is kept, valid while the thread
  // lives, so that a thread that the entry started can name it.
  [[nodiscard]] static const BenchmarkInfo* const* visitedEntryPlace() noexcept;

  [[nodiscard]] std::uint64_t getTestCount();
  [[nodiscard]] std::uint64_t getBaselineCount();

  // The first registered baseline whose group name has exactly these bytes, or
  // an empty pointer.
  [[nodiscard]] std::shared_ptr<BenchmarkInfo> findBaseline(const std::string& groupName);

  // The baseline that `benchmark` compares with: for a family member, the first
  // registered baseline of its group with the same argument, and for a thread
  // count, the first with the same thread count, if there is one;
  // otherwise the group's first baseline, as findBaseline gives it.
  [[nodiscard]] std::shared_ptr<BenchmarkInfo> findBaselineFor(const BenchmarkInfo& benchmark);

  BenchmarkRegistry(const BenchmarkRegistry&) = delete;
  BenchmarkRegistry& operator=(const BenchmarkRegistry&) = delete;

 private:
  BenchmarkRegistry();
  ~BenchmarkRegistry();

  struct State;
  std::unique_ptr<State> state;
};

}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_REGISTRY_H
