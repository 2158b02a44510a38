// The run driver's stages and the sequence of each entry.
#include "running/runner.h"

#include <utility>

#include "measuring/sampling.h"
#include "model/registry.h"
#include "reporting/report.h"

namespace zorvik {
namespace runner {

void RunBaselineStage() {
  report::PrintStage("Baselining");
  BenchmarkRegistry::instance().forEachBaseline(
      [](std::shared_ptr<BenchmarkInfo> info) { RunBaselineEntry(std::move(info)); });
}

void RunBenchmarkStage() {
  report::PrintStage("Benchmarking");
  BenchmarkRegistry::instance().forEachTest(
      [](std::shared_ptr<BenchmarkInfo> info) { RunTestEntry(std::move(info)); });
}

void RunBaselineEntry(std::shared_ptr<BenchmarkInfo> info) {
  report::PrintRun(info);
  CollectSamples(info);
  report::PrintDone(info);
  info->setBaselineUnit(info->getRunTime());
}

void RunTestEntry(std::shared_ptr<BenchmarkInfo> info) {
  report::PrintRun(info);
  CollectSamples(info);
  report::PrintDone(info);
  report::PrintBaselineComparison(info);
}

}  // namespace runner

}  // namespace zorvik
