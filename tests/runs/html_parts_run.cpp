// Writes the HTML page of no entries with synthetic parameterised families and
// a comparison with an earlier run, for the page's checks in Python and in a
// browser. Usage: html_parts_run FILE.
#include <fstream>
#include <iostream>

#include "model/complexity.h"
#include "reporting/html_report.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: html_parts_run FILE\n";
    return 2;
  }
  using zorvik::model::Curve;
  zorvik::report::PageExtras extras;
  // N log N at 3 ns, measured with a little noise; a quadratic family; one
  // with a point that log-log axes cannot show and no fit; names to escape.
  extras.families.push_back({"Sort.Vector",
                             {8, 64, 512, 4096, 32768},
                             {76.0, 1190.0, 13600.0, 149000.0, 1460000.0},
                             zorvik::model::Fit{Curve::NLogN, 3.0, 0.021}});
  extras.families.push_back({"Pairs.<All>",
                             {10, 100, 1000},
                             {52.0, 4900.0, 510000.0},
                             zorvik::model::Fit{Curve::NSquared, 0.5, 0.013}});
  extras.families.push_back({"Lookup & \"Map\"", {0, 16, 256}, {10.0, 20.0, 40.0}, std::nullopt});
  extras.comparison.earlier = "before.json <2024>";
  extras.comparison.heading =
      "Comparison, median per call, before.json <2024> -> this run (alpha 0.05):";
  extras.comparison.test = "U test on samples of 1 process before and 1 after: a caveat";
  extras.comparison.entries = {
      {"Trig.Sine", 12.0, 9.0, "faster", 0.0004},
      {"Trig.<Cosine>", 10.0, 13.0, "slower & \"worse\"", 0.012},
      {"Trig.Tangent", 20.0, 20.2, "no difference", 0.5},
      {"Trig.Nothing", 0.0, 5.0, "new"},
  };
  std::ofstream file(argv[1], std::ios::binary);
  zorvik::report::WriteHtml(file, zorvik::model::RunResults{}, {}, extras);
  return file.flush() ? 0 : 1;
}
