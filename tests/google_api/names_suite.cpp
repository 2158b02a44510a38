// A suite in Google Benchmark's style whose entry names cover every way of
// building one: built against Google Benchmark and against zorvik, both must
// list the same lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Reading the iteration count inside the loop gives the optimiser a value it must keep, so the
// loop has a body at almost no cost. The numbered functions below forward to this one and differ
// in name alone.
void BM_plain(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(state.iterations());
  }
}
BENCHMARK(BM_plain);

// One function per builder line, so that no two entries share a name.
void BM_01(benchmark::State& state) { BM_plain(state); }
void BM_02(benchmark::State& state) { BM_plain(state); }
void BM_03(benchmark::State& state) { BM_plain(state); }
void BM_04(benchmark::State& state) { BM_plain(state); }
void BM_05(benchmark::State& state) { BM_plain(state); }
void BM_06(benchmark::State& state) { BM_plain(state); }
void BM_07(benchmark::State& state) { BM_plain(state); }
void BM_08(benchmark::State& state) { BM_plain(state); }
void BM_09(benchmark::State& state) { BM_plain(state); }
void BM_10(benchmark::State& state) { BM_plain(state); }
void BM_11(benchmark::State& state) { BM_plain(state); }
void BM_12(benchmark::State& state) { BM_plain(state); }
void BM_13(benchmark::State& state) { BM_plain(state); }
void BM_14(benchmark::State& state) { BM_plain(state); }
void BM_15(benchmark::State& state) { BM_plain(state); }
void BM_16(benchmark::State& state) { BM_plain(state); }
void BM_17(benchmark::State& state) { BM_plain(state); }
void BM_18(benchmark::State& state) { BM_plain(state); }
void BM_19(benchmark::State& state) { BM_plain(state); }
void BM_20(benchmark::State& state) { BM_plain(state); }
void BM_21(benchmark::State& state) { BM_plain(state); }
void BM_22(benchmark::State& state) { BM_plain(state); }
void BM_23(benchmark::State& state) { BM_plain(state); }
void BM_24(benchmark::State& state) { BM_plain(state); }
void BM_25(benchmark::State& state) { BM_plain(state); }
void BM_26(benchmark::State& state) { BM_plain(state); }
void BM_27(benchmark::State& state) { BM_plain(state); }
void BM_28(benchmark::State& state) { BM_plain(state); }
void BM_29(benchmark::State& state) { BM_plain(state); }
void BM_30(benchmark::State& state) { BM_plain(state); }
void BM_31(benchmark::State& state) { BM_plain(state); }
void BM_32(benchmark::State& state) { BM_plain(state); }
void BM_33(benchmark::State& state) { BM_plain(state); }
void BM_34(benchmark::State& state) { BM_plain(state); }

// Each Arg adds an entry of its own, so this line lists BM_01/8 and BM_01/64.
BENCHMARK(BM_01)->Arg(8)->Arg(64);
// The names apply to both argument sets whatever the call order: BM_02/rows:1/cols:2 and
// BM_02/rows:3/cols:4.
BENCHMARK(BM_02)->Args({1, 2})->Args({3, 4})->ArgNames({"rows", "cols"});
// An empty name leaves its value bare, giving BM_03/5/y:6.
BENCHMARK(BM_03)->ArgPair(5, 6)->ArgNames({"", "y"});
BENCHMARK(BM_04)->ArgName("n")->Arg(9);
// The default multiplier is 8 and both ends are listed, even an end that is a power itself: 8, 64,
// 512, 4096, 8192.
BENCHMARK(BM_05)->Range(8, 8 << 10);
// The multiplier has to be set before Range, which expands at once with the value in force. The
// upper end is added although it is no power of 2: 1, 2, 4, 8, 16, 17.
BENCHMARK(BM_06)->RangeMultiplier(2)->Range(1, 17);
// A range across zero mirrors the powers and adds 0 itself: -10, -8, -1, 0, 1, 8, 64, 100.
BENCHMARK(BM_07)->Range(-10, 100);
// Equal ends collapse into one entry, BM_08/0.
BENCHMARK(BM_08)->Range(0, 0);
BENCHMARK(BM_09)->Range(3, 4);
// Up to the largest value: the powers stop before they overflow.
BENCHMARK(BM_32)->RangeMultiplier(1024)->Range(1, std::numeric_limits<std::int64_t>::max());
// Wholly negative, so the powers come negated and in rising order: -5000, -4096, -512, -64, -8,
// -3.
BENCHMARK(BM_33)->Range(-5000, -3);
// The helpers yield 4, 16, 64 and 1, 3, 5, whose product is nine entries.
BENCHMARK(BM_34)->ArgsProduct({benchmark::CreateRange(4, 64, 4),
                               benchmark::CreateDenseRange(1, 5, 2)});
// Each pair expands as a Range and the results are crossed: 1, 8, 64 with 10, 20 makes six
// entries, as no power of 8 lies between 10 and 20.
BENCHMARK(BM_10)->Ranges({{1, 64}, {10, 20}});
BENCHMARK(BM_11)->RangePair(1, 8, 100, 1000);
// The step decides where this stops: 0, 4, 8, without the limit 10. DenseThreadRange below
// differs, since it adds its upper end: 1, 4, 7, 8.
BENCHMARK(BM_12)->DenseRange(0, 10, 4);
BENCHMARK(BM_13)->ArgsProduct({{1, 2, 3}, {7, 9}});
// Once a thread count is given it becomes part of the name, even for one thread: BM_14/threads:1
// and BM_14/threads:4.
BENCHMARK(BM_14)->Threads(1)->Threads(4);
// Thread ranges double rather than multiply by 8, and keep the upper end: 1, 2, 4, 6.
BENCHMARK(BM_15)->ThreadRange(1, 6);
BENCHMARK(BM_16)->DenseThreadRange(1, 8, 3);
// Name parts have a fixed order that ignores the order of the calls: BM_17/2/real_time/threads:2.
BENCHMARK(BM_17)->Arg(2)->UseRealTime()->Threads(2);
BENCHMARK(BM_18)->UseManualTime();
BENCHMARK(BM_19)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_20)->Iterations(100);
BENCHMARK(BM_21)->Repetitions(3);
// Times are printed with three decimals, so this ends in min_time:0.250 and the whole number below
// in min_time:2.000.
BENCHMARK(BM_22)->MinTime(0.25);
BENCHMARK(BM_23)->MinTime(2);
BENCHMARK(BM_24)->MinWarmUpTime(0.5);
BENCHMARK(BM_25)->MinTime(0.125)->MinWarmUpTime(0.001)->Repetitions(2)->Threads(2);
// The longest chain of suffixes:
// BM_26/1/iterations:7/repeats:2/process_time/manual_time/threads:3.
BENCHMARK(BM_26)
    ->Arg(1)
    ->Iterations(7)
    ->Repetitions(2)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Threads(3);
// Neither the unit nor an added statistic shows in the name, which stays BM_27.
BENCHMARK(BM_27)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return v.empty() ? 0.0 : v.back(); });
BENCHMARK(BM_28)->Complexity(benchmark::oN)->Range(16, 64);
BENCHMARK(BM_29)->ReportAggregatesOnly()->DisplayAggregatesOnly(false);
BENCHMARK(BM_30)->Name("BM_renamed")->Arg(3);
// Apply hands the entry to the callback, which adds the pairs 1/10, 2/20 and 3/30.
BENCHMARK(BM_31)->Apply([](benchmark::internal::Benchmark* b) {
  for (int i = 1; i <= 3; ++i) {
    b->Args({i, i * 10});
  }
});

template <class T, int size>
void BM_template(benchmark::State& state) {
  for (auto _ : state) {
    T value[size] = {};
    benchmark::DoNotOptimize(value);
  }
}
// The variadic macro keeps the argument text as written, with its space: BM_template<int,
// 16>/8/real_time. BENCHMARK_TEMPLATE2 joins its two arguments with a bare comma, hence
// BM_template<long,2>.
BENCHMARK_TEMPLATE(BM_template, int, 16)->Arg(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_template, char, 4);
BENCHMARK_TEMPLATE2(BM_template, long, 2);

template <class T>
void BM_one_type(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(T{});
  }
}
BENCHMARK_TEMPLATE(BM_one_type, std::string);
BENCHMARK_TEMPLATE1(BM_one_type, double)->Arg(1);

void BM_captured(benchmark::State& state, int factor, const std::string& text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(factor + static_cast<int>(text.size()));
  }
}
// The case label follows the function name, as in BM_captured/small_text; the captured values stay
// out of it.
BENCHMARK_CAPTURE(BM_captured, small_text, 2, std::string("ab"));
BENCHMARK_CAPTURE(BM_captured, large, 3, std::string(64, 'x'))->Arg(4);

class Buffer : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State& state) override {
    data.assign(static_cast<std::size_t>(state.threads()) * 64, 1);
  }
  void TearDown(const benchmark::State&) override { data.clear(); }
  std::vector<int> data;
};
// BENCHMARK_F defines the body and registers it too, so Buffer/Sum is listed without arguments.
// The BENCHMARK_REGISTER_F after it adds a second registration with Buffer/Sum/16 and
// Buffer/Sum/256.
BENCHMARK_F(Buffer, Sum)(benchmark::State& state) {
  for (auto _ : state) {
    int sum = 0;
    for (int value : data) {
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_REGISTER_F(Buffer, Sum)->Arg(16)->Arg(256);
// The DEFINE form registers nothing, so without its BENCHMARK_REGISTER_F line this body would be
// absent from the list.
BENCHMARK_DEFINE_F(Buffer, Copy)(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int> copy = data;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK_REGISTER_F(Buffer, Copy)->Range(8, 64)->Threads(2);

template <class T>
class Typed : public benchmark::Fixture {
 public:
  // Overrides the overload with a mutable state, where Buffer overrides the const one; a fixture
  // may use either.
  void SetUp(benchmark::State&) override { value = T{}; }
  T value{};
};
BENCHMARK_TEMPLATE_F(Typed, Make, int)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK_TEMPLATE_DEFINE_F(Typed, Reset, double)(benchmark::State& state) {
  for (auto _ : state) {
    value = 0;
    benchmark::DoNotOptimize(value);
  }
}
// Registration names the fixture without its type, which was fixed by the definition above; the
// entry is still Typed<double>/Reset/9.
BENCHMARK_REGISTER_F(Typed, Reset)->Arg(9);

// The initialiser runs before main, so these run-time registrations are in place when the names
// are listed. The int exists to give the lambda something to initialise.
const int registered = [] {
  benchmark::RegisterBenchmark("Lambda/plain", [](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(state.range(0));
    }
  })->Arg(5);
  benchmark::RegisterBenchmark(
      "Lambda/with_args",
      [](benchmark::State& state, int a, double b) {
        for (auto _ : state) {
          benchmark::DoNotOptimize(a + b);
        }
      },
      1, 2.5);
  // The trailing 1 and 2.5 above are passed to the lambda after the state and leave no trace in
  // the name.
  return 0;
}();

// Google Benchmark has these two since 1.8.4: an older one lists the names of
// names_suite.list alone, a newer one those of names_suite_capture.list too.
#ifdef BENCHMARK_TEMPLATE1_CAPTURE
template <class T>
void BM_typed_capture(benchmark::State& state, T factor) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(factor * 2);
  }
}
// Type and label are both in the name: BM_typed_capture<int>/three.
BENCHMARK_TEMPLATE1_CAPTURE(BM_typed_capture, int, three, 3);
BENCHMARK_TEMPLATE1_CAPTURE(BM_typed_capture, double, half, 0.5)->Arg(7)->Arg(8);

template <class T, int size>
void BM_sized_capture(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    T value[size] = {};
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(text.size());
  }
}
BENCHMARK_TEMPLATE2_CAPTURE(BM_sized_capture, char, 8, text, std::string("abc"));
BENCHMARK_TEMPLATE2_CAPTURE(BM_sized_capture, long, 2, empty, std::string())->Threads(2);
#endif

}  // namespace

// Supplies main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
