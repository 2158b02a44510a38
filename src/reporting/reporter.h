// What a run tells its report while it runs.
#ifndef ZORVIK_SRC_REPORTING_REPORTER_H
#define ZORVIK_SRC_REPORTING_REPORTER_H

#include <cstdint>
#include <string>

#include "model/entry_result.h"
#include "model/run_results.h"
#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace report {

// The run driver calls these in the order things happen. The record gives the
// entry's name and plan; the result passed beside it holds everything
// measured so far, the ratio and the failure included.
class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void RunStarted() = 0;
  virtual void StageStarted(const std::string& stage) = 0;
  virtual void EntryStarted(const BenchmarkInfo& info, const model::EntryResult& result) = 0;
  // After each sample: the samples taken and the wall time spent so far.
  virtual void SampleTaken(const BenchmarkInfo& info, std::uint64_t samples,
                           std::uint64_t wallNanoseconds) = 0;
  virtual void EntryDone(const BenchmarkInfo& info, const model::EntryResult& result,
                         bool automatic) = 0;
  virtual void BaselineCompared(const BenchmarkInfo& info, const model::EntryResult& result) = 0;
  virtual void EntryFailed(const BenchmarkInfo& info, const model::EntryResult& result) = 0;
  virtual void EntryInterrupted(const BenchmarkInfo& info, int signal) = 0;
  virtual void RunEnded(const model::RunResults& results) = 0;

  Reporter() = default;
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;
};

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_REPORTER_H
