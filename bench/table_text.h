// What every table of zorvik_bench shares: the command line's options and the
// figures as text.
#ifndef ZORVIK_BENCH_TABLE_TEXT_H
#define ZORVIK_BENCH_TABLE_TEXT_H

#include <cstdio>
#include <string>
#include <vector>

#include "figures.h"

namespace zorvik_bench {

struct TableOptions {
  bool smoke = false;
  // Rounds of the tables that alternate programs or orders.
  int rounds = 7;
  // Runs of the tables of whole demo-sized processes.
  int runs = 3;
  // Fresh processes per mode in the table of --interleave.
  int processes = 15;
  // The tables to print, by number; empty: all ten.
  std::string tables;
  // A bench build of an older zorvik, for the before/after table; empty: none.
  std::string before;
  std::string beforeLabel;
};

inline std::vector<std::string> ChildArguments(const TableOptions& options) {
  return options.smoke ? std::vector<std::string>{"--smoke"} : std::vector<std::string>{};
}

// Nanoseconds with three significant figures or more.
inline std::string Ns(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), value < 10.0 ? "%.3f" : value < 100.0 ? "%.2f" : "%.1f", value);
  return text;
}

inline std::string Range(const Summary& s) {
  return Ns(s.median) + " [" + Ns(s.min) + ", " + Ns(s.max) + "]";
}

inline std::string Ratio(double value, int decimals = 3) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

inline std::string RatioRange(const Summary& s) {
  return Ratio(s.median) + " [" + Ratio(s.min) + ", " + Ratio(s.max) + "]";
}

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_TABLE_TEXT_H
