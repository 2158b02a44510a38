// The entry point of zorvik::benchmark_main, for suites without BENCHMARK_MAIN.
#include <benchmark/benchmark.h>

int main(int argc, char** argv) { return benchmark::internal::Main(argc, argv); }
