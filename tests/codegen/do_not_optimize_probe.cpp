// Small bodies compiled at -O2 and disassembled by check_do_not_optimize.cmake.
// Each kept body has a twin without the barrier, which the compiler empties,
// and the results of the kept ones have twins that return the value, which
// show what materialising it costs.
#include "zorvik/do_not_optimize.h"

extern "C" {

void zorvik_probe_int_dropped(int x) {
  const int value = x * 12345 + 678;
  (void)value;
}
void zorvik_probe_int_kept(int x) { zorvik::DoNotOptimize(x * 12345 + 678); }
void zorvik_probe_int_variable_kept(int x) {
  int value = x * 12345 + 678;
  zorvik::DoNotOptimize(value);
}
int zorvik_probe_int_returned(int x) { return x * 12345 + 678; }

void zorvik_probe_double_dropped(double x) {
  const double value = x * 1.75;
  (void)value;
}
void zorvik_probe_double_kept(double x) { zorvik::DoNotOptimize(x * 1.75); }
double zorvik_probe_double_returned(double x) { return x * 1.75; }

// A variable passed through the barrier is unknown afterwards: the product
// below cannot be folded into a constant.
int zorvik_probe_folded() {
  int value = 12345;
  return value * 3;
}
int zorvik_probe_not_folded() {
  int value = 12345;
  zorvik::DoNotOptimize(value);
  return value * 3;
}

// A value that already sits in memory: g++ hands it over there, at no cost.
void zorvik_probe_element_kept(const int* p) { zorvik::DoNotOptimize(*p); }
void zorvik_probe_element_variable_kept(int* p) { zorvik::DoNotOptimize(*p); }
void zorvik_probe_nothing(int* /*p*/) {}

void zorvik_probe_store_dropped(int* p) {
  *p = 0x1234;
  *p = 0x5678;
}
void zorvik_probe_store_kept(int* p) {
  *p = 0x1234;
  zorvik::ClobberMemory();
  *p = 0x5678;
}

}  // extern "C"
