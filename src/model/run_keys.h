// The keys that the JSON writes for its own figures in each run.
#ifndef ZORVIK_SRC_MODEL_RUN_KEYS_H
#define ZORVIK_SRC_MODEL_RUN_KEYS_H

#include <string>

namespace zorvik {
namespace model {

// Every key of zorvik's own in a run of the JSON: the writer has no other
// way to name a field, so the counters' check knows every name it writes.
enum class RunKey {
  Name,
  FamilyIndex,
  PerFamilyInstanceIndex,
  RunName,
  RunType,
  Repetitions,
  RepetitionIndex,
  ProcessIndex,
  Threads,
  Iterations,
  RealTime,
  CpuTime,
  TimeUnit,
  AggregateName,
  AggregateUnit,
  ErrorOccurred,
  ErrorMessage,
  Skipped,
  SkipMessage,
  NoTimeReason,
  Group,
  Args,
  Kind,
  State,
  Samples,
  CallsPerSample,
  TimeReportedByBody,
  BestMicroseconds,
  TotalMicroseconds,
  // The measuring thread's switches over a run's samples, and of an entry's
  // samples, those the host interrupted and those the figures leave out.
  InvoluntarySwitches,
  VoluntarySwitches,
  CpuMigrations,
  InterruptedSamples,
  InterruptedSamplesLeftOut,
  BaselineRatio,
  PerCallRatio,
  PerCallRatioLow,
  PerCallRatioHigh,
  MedianRatio,
  MedianRatioLow,
  MedianRatioHigh,
  MedianRatioConfidence,
  Warnings,
  CpuCoefficient,
  RealCoefficient,
  BigO,
  Rms,
  BytesPerSecond,
  ItemsPerSecond,
  Label,
};

// The key as the JSON spells it: "name", "process_index", ...
[[nodiscard]] const char* KeyText(RunKey key);

// True for a key of zorvik's own in a run of the JSON, which a user counter
// of the same name would hide or repeat.
[[nodiscard]] bool IsRunKey(const std::string& key);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RUN_KEYS_H
