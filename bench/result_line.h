// The lines by which a measuring program hands its figures to the program
// that prints the tables, on standard error, so that standard output stays
// free for a harness's own report: "result KEY VALUE", or "refused KEY" where
// a harness declined to time a body.
#ifndef ZORVIK_BENCH_RESULT_LINE_H
#define ZORVIK_BENCH_RESULT_LINE_H

#include <cstdio>
#include <string>

namespace zorvik_bench {

inline void PrintResult(const std::string& key, double value) {
  std::fprintf(stderr, "result %s %.17g\n", key.c_str(), value);
}

inline void PrintRefusal(const std::string& key) {
  std::fprintf(stderr, "refused %s\n", key.c_str());
}

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_RESULT_LINE_H
