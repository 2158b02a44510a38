// The zorvik factory of one Google Benchmark entry.
#ifndef ZORVIK_SRC_BENCHMARK_API_ENTRY_FIXTURE_H
#define ZORVIK_SRC_BENCHMARK_API_ENTRY_FIXTURE_H

#include <memory>
#include <string>

#include "benchmark_api/entry_names.h"
#include "zorvik/fixture.h"

namespace benchmark {
namespace internal {

struct EntryPlan {
  Benchmark* family;  // owned by the list of families, which outlives every run
  Instance instance;
  std::string name;  // the entry's whole name, as State::name gives it
};

// Each sample's fixture calls the family's function once, with zorvik's calls
// per sample as its iterations, and times its loop alone.
class EntryFactory : public zorvik::Factory {
 public:
  explicit EntryFactory(std::shared_ptr<const EntryPlan> plan) : plan(std::move(plan)) {}
  [[nodiscard]] std::shared_ptr<zorvik::TestFixture> MakeFixture() override;

 private:
  std::shared_ptr<const EntryPlan> plan;
};

}  // namespace internal
}  // namespace benchmark

#endif  // ZORVIK_SRC_BENCHMARK_API_ENTRY_FIXTURE_H
