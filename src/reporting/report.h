// The printers of the report's fixed-format lines.
#ifndef ZORVIK_SRC_REPORT_H
#define ZORVIK_SRC_REPORT_H

#include <memory>
#include <string>

#include "zorvik/benchmark_info.h"

namespace zorvik {
namespace report {

// Every line starts with a 13-character tag and ends with std::endl; every
// printer that writes leaves the colour at Default. Doubles rely on standard
// output being in fixed notation, which Run switches on.
void PrintBar(const std::string& text);
void PrintStage(const std::string& text);
void PrintRun(std::shared_ptr<BenchmarkInfo> info);
void PrintAuto(std::shared_ptr<BenchmarkInfo> info);
void PrintDone(std::shared_ptr<BenchmarkInfo> info);
// Writes nothing, and leaves the colour alone, for an empty group name or a
// group without baseline.
void PrintBaselineComparison(std::shared_ptr<BenchmarkInfo> info);

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORT_H
