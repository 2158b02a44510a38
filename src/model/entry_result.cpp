// The figures that derive from an entry's samples.
#include "model/entry_result.h"

#include <algorithm>
#include <limits>
#include <string>

#include "zorvik/registration.h"

namespace zorvik {
namespace model {

// The sample count picks the wording: none gives "Auto Run", 1 with 1 call gives "G.N -- 1 run, 1
// operation per run.", and 30 with 100 calls gives "G.N -- 30 samples, 100 ops per run."
std::string Description(const std::string& shortName, const EntryResult& result) {
  const std::uint64_t samples = result.samples;
  const std::uint64_t ops = result.callsPerSample;
  std::string text = shortName;
  if (samples == 0) {
    text += " -- Auto Run, ";
  } else {
    text += " -- ";
    text += std::to_string(samples);
    text += samples == 1 ? " run, " : " samples, ";
  }
  text += std::to_string(ops);
  text += ops == 1 ? " operation per run." : " ops per run.";
  return text;
}

const char* StateText(EntryState state) {
  switch (state) {
    case EntryState::Ran:
      return "ran";
    case EntryState::Failed:
      return "failed";
    case EntryState::Skipped:
      return "skipped";
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumerators.
    case EntryState::NotRun:
      break;
  }
  return "not run";
}

std::uint64_t BestNanoseconds(const EntryResult& result) {
  const auto& samples = result.sampleNanoseconds;
  // Dereferencing the minimum of an empty range is undefined, so the empty case is answered first.
  return samples.empty() ? std::numeric_limits<std::uint64_t>::max()
                         : *std::min_element(samples.begin(), samples.end());
}

std::uint64_t Microseconds(std::uint64_t nanoseconds) { return nanoseconds / 1000U; }

std::uint64_t CallsUsed(const EntryResult& result) {
  return result.callsPerSample == kAutoOps ? 0 : result.callsPerSample;
}

std::uint64_t BestMicroseconds(const EntryResult& result) {
  const std::uint64_t best = BestNanoseconds(result);
  // The maximum that stands for "no sample" must pass undivided: a thousandth of it would look
  // like a real time.
  return result.sampleNanoseconds.empty() ? best : Microseconds(best);
}

std::uint64_t TotalMicroseconds(const EntryResult& result) {
  std::uint64_t total = 0;
  for (const std::uint64_t sample : result.sampleNanoseconds) {
    // Rounding comes before adding, so samples of 1500 ns and 1500 ns total 2 us, not 3.
    total += Microseconds(sample);
  }
  return total;
}

std::vector<std::uint64_t> SampleMicroseconds(const EntryResult& result) {
  std::vector<std::uint64_t> samples;
  samples.reserve(result.sampleNanoseconds.size());
  for (const std::uint64_t sample : result.sampleNanoseconds) {
    samples.push_back(Microseconds(sample));
  }
  return samples;
}

namespace {

std::vector<double> PerCall(const std::vector<std::uint64_t>& samples, std::uint64_t calls) {
  std::vector<double> perCall;
  perCall.reserve(samples.size());
  for (const std::uint64_t sample : samples) {
    // Dividing as double keeps fractions: 1500 ns over 1000 calls is 1.5. Zero calls give infinity
    // or NaN here, where an integer division would be undefined.
    perCall.push_back(static_cast<double>(sample) / static_cast<double>(calls));
  }
  return perCall;
}

}  // namespace

std::vector<double> PerCallNanoseconds(const EntryResult& result) {
  return PerCall(result.sampleNanoseconds, result.callsPerSample);
}

std::vector<double> PerCallCpuNanoseconds(const EntryResult& result) {
  return PerCall(result.sampleCpuNanoseconds, result.callsPerSample);
}

}  // namespace model
}  // namespace zorvik
