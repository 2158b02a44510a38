// The record of one registered baseline or benchmark.
#ifndef ZORVIK_BENCHMARK_INFO_H
#define ZORVIK_BENCHMARK_INFO_H

#include <cstdint>
#include <memory>
#include <string>

#include "zorvik/export.h"
#include "zorvik/fixture.h"

namespace zorvik {

// Identity, sampling plan and results of one entry. Shared by pointer, never
// copied. Times are microseconds; statistics derive from the best sample.
class ZORVIK_API BenchmarkInfo {
 public:
  BenchmarkInfo(const std::string& groupName, const std::string& testName, std::uint64_t samples,
                std::uint64_t ops, std::shared_ptr<Factory> factory);
  ~BenchmarkInfo();

  BenchmarkInfo(const BenchmarkInfo&) = delete;
  BenchmarkInfo& operator=(const BenchmarkInfo&) = delete;

  // "G.N -- Auto Run, 7100000 ops per run." and its variants.
  [[nodiscard]] std::string get() const;
  // "G.N".
  [[nodiscard]] std::string getShort() const;
  [[nodiscard]] std::string getGroupName() const;
  [[nodiscard]] std::string getTestName() const;
  [[nodiscard]] std::uint64_t getSamples() const;
  [[nodiscard]] std::uint64_t getOps() const;
  [[nodiscard]] std::uint64_t getBaselineUnit() const;
  [[nodiscard]] std::uint64_t getRunTime() const;
  [[nodiscard]] std::uint64_t getTotalRunTime() const;
  [[nodiscard]] std::shared_ptr<Factory> getFactory() const;
  [[nodiscard]] double getUsPerOp() const;
  [[nodiscard]] double getOpsPerSecond() const;

  void incrementSamples();
  void incrementTotalRunTime(std::uint64_t t);
  void setBaselineUnit(std::uint64_t u);
  // Keeps the smaller of the stored best time and t.
  void setRunTime(std::uint64_t t);

 private:
  struct Impl;
  std::unique_ptr<Impl> pImpl;
};

}  // namespace zorvik

#endif  // ZORVIK_BENCHMARK_INFO_H
