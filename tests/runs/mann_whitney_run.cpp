// Prints zorvik's Mann-Whitney U test of data sets, for comparison with SciPy.
//
// mann_whitney_run X Y: one data set, each side a list of numbers separated by
// spaces or commas. Without arguments, one data set per line of standard
// input, "X | Y". Each data set prints one line, "u p exact", the numbers with
// 17 significant digits and exact 1 or 0. A line or side that is not such a
// list stops the run with exit status 2.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "model/mann_whitney.h"

namespace {

bool Parse(std::string text, std::vector<double>& values) {
  for (char& c : text) {
    if (c == ',') {
      c = ' ';
    }
  }
  const char* at = text.c_str();
  while (true) {
    while (*at == ' ' || *at == '\t' || *at == '\r') {
      ++at;
    }
    if (*at == '\0') {
      return true;
    }
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end == at) {
      return false;
    }
    values.push_back(value);
    at = end;
  }
}

bool Print(const std::string& x, const std::string& y) {
  std::vector<double> first;
  std::vector<double> second;
  if (!Parse(x, first) || !Parse(y, second)) {
    return false;
  }
  const zorvik::model::UTest test = zorvik::model::MannWhitneyU(first, second);
  std::printf("%.17g %.17g %d\n", test.u, test.pValue, test.exact ? 1 : 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    return Print(argv[1], argv[2]) ? 0 : 2;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: mann_whitney_run [X Y]  (or lines \"X | Y\" on standard input)\n");
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::string::size_type bar = line.find('|');
    if (bar == std::string::npos || !Print(line.substr(0, bar), line.substr(bar + 1))) {
      std::fprintf(stderr, "not a data set: %s\n", line.c_str());
      return 2;
    }
  }
  return 0;
}
