// The analysis of a run, handed to every output.
#include "model/analysis.h"

namespace zorvik {
namespace model {

Analysis Analyze(const RunResults& results) { return {FiguresOf(results), FitFamilies(results)}; }

}  // namespace model
}  // namespace zorvik
