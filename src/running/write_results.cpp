// The public writers of the latest results: zorvik::WriteJsonResults and
// zorvik::WriteHtmlReport.
#include <ostream>

#include "model/analysis.h"
#include "reporting/chart_data.h"
#include "reporting/html_report.h"
#include "reporting/json_report.h"
#include "running/recorded_results.h"
#include "running/run_guard.h"
#include "zorvik/html_report.h"
#include "zorvik/json_results.h"

namespace zorvik {

// Refused from inside a run; from another thread they write every record's
// latest result, each one whole, without waiting for the run to end.
void WriteJsonResults(std::ostream& out) {
  runner::RefuseInsideRun("zorvik::WriteJsonResults");
  const model::RunResults results = runner::RecordedResults();
  report::WriteJson(out, results, model::Analyze(results));
}

void WriteHtmlReport(std::ostream& out) {
  runner::RefuseInsideRun("zorvik::WriteHtmlReport");
  const model::RunResults results = runner::RecordedResults();
  const model::Analysis analysis = model::Analyze(results);
  report::WriteHtml(out, results, analysis.figures,
                    {report::FamilySeriesOf(analysis.families), {}, {}});
}

}  // namespace zorvik
