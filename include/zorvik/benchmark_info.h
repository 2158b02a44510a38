// The record of one registered baseline or benchmark.
#ifndef ZORVIK_BENCHMARK_INFO_H
#define ZORVIK_BENCHMARK_INFO_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zorvik/export.h"
#include "zorvik/fixture.h"
#include "zorvik/options.h"

namespace zorvik {

namespace detail {
struct RecordAccess;
}  // namespace detail

// What became of an entry in the latest run.
enum class EntryState {
  NotRun,   // not measured yet, or not selected, in the latest run
  Ran,      // every planned sample was taken
  Failed,   // an exception from its factory, fixture or body stopped it
  Skipped,  // the run was interrupted before the entry finished
};

// Identity, sampling plan and latest results of one entry. Shared by pointer,
// never copied. Times are whole microseconds, derived from the samples'
// nanoseconds; statistics derive from the best sample. The plan (group, name,
// samples, ops) stays as registered; every run replaces the results as a
// whole, so that a reader on any thread sees either the results before it or
// the run's own, and describe that run only. The setters change the results
// of a record that a program drives by hand; zorvik's runner does not use
// them.
class ZORVIK_API BenchmarkInfo {
 public:
  BenchmarkInfo(const std::string& groupName, const std::string& testName, std::uint64_t samples,
                std::uint64_t ops, std::shared_ptr<Factory> factory);
  // A member of a parameterised family: its test name is "familyName/argument",
  // the argument in decimal.
  BenchmarkInfo(const std::string& groupName, const std::string& familyName, std::int64_t argument,
                std::uint64_t samples, std::uint64_t ops, std::shared_ptr<Factory> factory);
  // One thread count of an entry declared with a thread list: its test name
  // is "testName/threads:N", and `threads` threads run its body at once.
  BenchmarkInfo(const std::string& groupName, const std::string& testName, std::uint64_t samples,
                std::uint64_t ops, std::shared_ptr<Factory> factory, int threads);
  // A member of a family over several lists: its test name is "familyName"
  // followed by "/VALUE" for each argument, "/name:VALUE" where the list is
  // named. `argumentNames` has one name per argument, empty ones included, or
  // is empty when no list is named.
  BenchmarkInfo(const std::string& groupName, const std::string& familyName,
                const std::vector<std::int64_t>& arguments,
                const std::vector<std::string>& argumentNames, std::uint64_t samples,
                std::uint64_t ops, std::shared_ptr<Factory> factory);
  ~BenchmarkInfo();

  BenchmarkInfo(const BenchmarkInfo&) = delete;
  BenchmarkInfo& operator=(const BenchmarkInfo&) = delete;

  // "G.N -- Auto Run, 7100000 ops per run." and its variants.
  [[nodiscard]] std::string get() const;
  // "G.N"; "N" for an entry whose name stands alone (detail::NameAlone).
  [[nodiscard]] std::string getShort() const;
  [[nodiscard]] std::string getGroupName() const;
  [[nodiscard]] std::string getTestName() const;
  // A family member's value (its first one, over several lists) and its test
  // name without the values; empty for an entry outside a family.
  [[nodiscard]] std::optional<std::int64_t> getArgument() const;
  [[nodiscard]] std::string getFamilyName() const;
  // The threads that run the body at once: 1 for an entry declared without a
  // thread list.
  [[nodiscard]] int getThreads() const;
  // All of a family member's values, one per list, and the lists' names ("" for
  // an unnamed one); both empty for an entry outside a family.
  [[nodiscard]] const std::vector<std::int64_t>& getArguments() const;
  [[nodiscard]] const std::vector<std::string>& getArgumentNames() const;
  [[nodiscard]] std::uint64_t getSamples() const;
  [[nodiscard]] std::uint64_t getOps() const;
  [[nodiscard]] std::uint64_t getBaselineUnit() const;
  [[nodiscard]] std::uint64_t getRunTime() const;
  [[nodiscard]] std::uint64_t getTotalRunTime() const;
  [[nodiscard]] std::shared_ptr<Factory> getFactory() const;
  [[nodiscard]] double getUsPerOp() const;
  [[nodiscard]] double getOpsPerSecond() const;

  // The latest run's outcome. getFailure is the failed entry's message, and
  // empty otherwise.
  [[nodiscard]] EntryState getState() const;
  [[nodiscard]] std::string getFailure() const;
  // Microseconds of each sample of the latest run, in the order taken. A copy,
  // so that it stays whole while another run goes on.
  [[nodiscard]] std::vector<std::uint64_t> getSampleTimes() const;
  // A benchmark's best sample time over its group's baseline's, as the
  // BASELINE line prints it; empty when the entry printed no BASELINE line.
  [[nodiscard]] std::optional<double> getBaselineRatio() const;
  // The same comparison per call: the benchmark's best sample time per call
  // over its baseline's. Equal to getBaselineRatio when both take the same
  // calls per sample.
  [[nodiscard]] std::optional<double> getPerCallRatio() const;
  // With samples taken in rounds (zorvik::Main's --interleave): the low and
  // high ends of a 95 % bootstrap interval over the rounds for that same
  // per-call ratio, which always lies inside it.
  [[nodiscard]] std::optional<std::pair<double, double>> getPerCallRatioInterval() const;
  // The comparison by medians, which one outlier sample cannot move: with
  // samples in rounds, the median over the rounds of the benchmark's time per
  // call over its baseline's in the same round; otherwise the benchmark's
  // median time per call over its baseline's.
  [[nodiscard]] std::optional<double> getMedianRatio() const;
  // With samples in rounds: an interval that holds the median ratio of the
  // rounds' population with a known probability, whatever the noise's shape
  // (order statistics of the rounds' ratios); it always holds
  // getMedianRatio. The probability is getMedianRatioConfidence, 0.95 or just
  // above, lower only with fewer than 6 rounds.
  [[nodiscard]] std::optional<std::pair<double, double>> getMedianRatioInterval() const;
  [[nodiscard]] double getMedianRatioConfidence() const;

  void incrementSamples();
  void incrementTotalRunTime(std::uint64_t t);
  void setBaselineUnit(std::uint64_t u);
  // Keeps the smaller of the stored best time and t.
  void setRunTime(std::uint64_t t);

 private:
  friend struct detail::RecordAccess;
  struct Impl;
  std::unique_ptr<Impl> pImpl;
};

namespace detail {

// For front ends whose entries have no group, such as Google Benchmark's: the
// record, registered with an empty group, is named by its test name alone
// wherever zorvik prints, selects or saves its name. Returns its argument.
ZORVIK_API std::shared_ptr<BenchmarkInfo> NameAlone(std::shared_ptr<BenchmarkInfo> record);

// The unit of the record's times in the summary, the JSON and the CSV, in
// place of the run's (--time-unit); Automatic leaves the run's. Returns its
// argument.
ZORVIK_API std::shared_ptr<BenchmarkInfo> WithTimeUnit(std::shared_ptr<BenchmarkInfo> record,
                                                       TimeUnit unit);

}  // namespace detail

}  // namespace zorvik

#endif  // ZORVIK_BENCHMARK_INFO_H
