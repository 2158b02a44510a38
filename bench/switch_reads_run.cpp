// What a sample's extra readings cost: the switch counts (read twice a
// sample) beside the wall clock and the process's CPU time, in rounds, each
// reading's loop timed by the wall clock. Prints ns per reading, the median
// over the rounds, and where the counts come from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/cpu_time.h"
#include "platform/thread_switches.h"

namespace {

constexpr int kRounds = 15;

template <class Read>
double NanosecondsPerReading(int readings, Read read) {
  const std::uint64_t start = zorvik::NowNanoseconds();
  for (int reading = 0; reading < readings; ++reading) {
    read();
  }
  return static_cast<double>(zorvik::NowNanoseconds() - start) / readings;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // --smoke: a few readings, figures meaningless.
  const int readings = argc > 1 && std::string_view(argv[1]) == "--smoke" ? 100 : 20000;
  std::vector<double> clock;
  std::vector<double> cpu;
  std::vector<double> switches;
  std::uint64_t sink = 0;
  for (int round = 0; round < kRounds; ++round) {
    clock.push_back(NanosecondsPerReading(readings, [&] { sink += zorvik::NowNanoseconds(); }));
    cpu.push_back(NanosecondsPerReading(
        readings, [&] { sink += zorvik::platform::ProcessCpuNanoseconds(); }));
    switches.push_back(NanosecondsPerReading(readings, [&] {
      const auto read = zorvik::platform::ReadThreadSwitches();
      sink += read ? read->involuntary + read->migrations : 0;
    }));
  }
  std::printf("switch counts from: %s\n", zorvik::platform::ThreadSwitchesSource());
  std::printf("%-34s%12s%10s\n", "reading", "ns each", "x clock");
  const double base = Median(clock);
  const auto row = [base](const char* what, const std::vector<double>& values) {
    std::printf("%-34s%12.1f%10.2f\n", what, Median(values), Median(values) / base);
  };
  row("wall clock (NowNanoseconds)", clock);
  row("process CPU time", cpu);
  row("switch counts (ReadThreadSwitches)", switches);
  std::printf("per sample, two switch readings: %.1f ns, outside the timed span\n",
              2 * Median(switches));
  return sink == 42 ? EXIT_FAILURE : EXIT_SUCCESS;
}
