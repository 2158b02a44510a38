// One sample of a Google Benchmark entry: a call of its function on each of
// its threads, their loops' times, and its counters turned into zorvik's.
#include "benchmark_api/entry_fixture.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "benchmark_api/family_access.h"
#include "zorvik/skip_entry.h"

namespace benchmark {
namespace internal {

namespace {

// A counter's value in a sample, from its sum over the threads' loops.
double Finish(const Counter& counter, double iterations, double seconds, int threads) {
  double value = counter.value;
  if ((counter.flags & Counter::kIsRate) != 0) {
    value /= seconds;
  }
  if ((counter.flags & Counter::kAvgThreads) != 0) {
    value /= threads;
  }
  if ((counter.flags & Counter::kIsIterationInvariant) != 0) {
    value *= iterations;
  }
  if ((counter.flags & Counter::kAvgIterations) != 0) {
    value /= iterations;
  }
  if ((counter.flags & Counter::kInvert) != 0) {
    value = 1.0 / value;
  }
  return value;
}

class EntryFixture : public zorvik::TestFixture {
 public:
  explicit EntryFixture(std::shared_ptr<const EntryPlan> plan) : plan(std::move(plan)) {}

  void SetUp() override { Call(FamilyAccess::Setup(*plan->family)); }
  void TearDown() override { Call(FamilyAccess::Teardown(*plan->family)); }

  // The timed loop that zorvik calls instead of `calls` calls of a body:
  // returns the loop's nanoseconds. On several threads, where zorvik reads its
  // own clock around all of them, each thread reports its loop's time over
  // the thread count, so that a sample lasts the mean of the loops over the
  // threads: per iteration, the time that Google Benchmark reports.
  static std::int64_t Loop(zorvik::TestFixture& fixture, std::uint64_t calls) {
    auto& self = dynamic_cast<EntryFixture&>(fixture);
    const EntryPlan& plan = *self.plan;
    const int threads = ThreadCount();
    State state = StateAccess::Make(static_cast<IterationCount>(calls), plan.instance.args,
                                    ThreadIndex(), threads, plan.name);
    plan.family->Run(state);
    if (const std::string* message = StateAccess::SkipMessage(state)) {
      throw zorvik::SkipEntry(*message);
    }
    if (!StateAccess::Finished(state)) {
      throw std::logic_error(
          "the benchmark returned before its loop had run (for (auto _ : state) or "
          "while (state.KeepRunning()) until it ends)");
    }
    const bool manual = FamilyAccess::ManualTime(*plan.family);
    double nanoseconds =
        manual ? StateAccess::ManualSeconds(state) * 1e9 : StateAccess::LoopNanoseconds(state);
    auto cpuNanoseconds = static_cast<double>(StateAccess::CpuNanoseconds(state));
    // A last batch past the end ran more iterations than zorvik counts calls.
    const IterationCount done = state.iterations();
    if (done > 0 && static_cast<std::uint64_t>(done) != calls) {
      const double share = static_cast<double>(calls) / static_cast<double>(done);
      nanoseconds *= share;
      cpuNanoseconds *= share;
    }
    self.Add(state, nanoseconds, threads);
    // The sample's CPU time is the loop's, as its wall time is, so that the
    // work before and after the loop stays out of both.
    zorvik::detail::ReportLoopCpuTime(static_cast<std::uint64_t>(std::llround(cpuNanoseconds)),
                                      StateAccess::Paused(state));
    if (threads == 1 && !manual) {
      return std::llround(nanoseconds);
    }
    self.SetCallTime(nanoseconds / threads / 1e9);
    return 0;
  }

 private:
  void Call(const std::function<void(const State&)>& callback) {
    if (callback) {
      const State state =
          StateAccess::Make(static_cast<IterationCount>(CallsPerSample()), plan->instance.args, 0,
                            plan->instance.threads, plan->name);
      callback(state);
    }
  }

  // Adds one thread's figures; the last thread turns them into the sample's.
  void Add(const State& state, double nanoseconds, int threads) {
    const std::lock_guard<std::mutex> lock(mutex);
    loopNanoseconds += nanoseconds;
    iterations += static_cast<double>(state.iterations());
    bytes += static_cast<double>(StateAccess::Bytes(state));
    items += static_cast<double>(StateAccess::Items(state));
    for (const auto& counter : state.counters) {
      auto& sum = counters[counter.first];
      sum.value += counter.second.value;
      sum.flags = counter.second.flags;
    }
    if (const std::string* given = StateAccess::Label(state)) {
      label = *given;
      labelled = true;
    }
    if (++arrived < threads) {
      return;
    }
    const double seconds = loopNanoseconds / threads / 1e9;
    for (const auto& counter : counters) {
      Counter(counter.first, zorvik::CounterKind::PerSample) =
          Finish(counter.second, iterations, seconds, threads);
    }
    // zorvik's throughput is per call; its time per call is the loops' mean
    // over the iterations of all threads, as the totals are.
    if (bytes != 0.0 && iterations > 0.0) {
      SetBytesPerCall(static_cast<std::uint64_t>(std::llround(bytes / iterations)));
    }
    if (items != 0.0 && iterations > 0.0) {
      SetItemsPerCall(static_cast<std::uint64_t>(std::llround(items / iterations)));
    }
    if (labelled) {
      SetLabel(label);
    }
  }

  std::shared_ptr<const EntryPlan> plan;
  std::mutex mutex;  // the threads of a sample share its fixture
  int arrived = 0;
  double loopNanoseconds = 0.0;
  double iterations = 0.0;
  double bytes = 0.0;
  double items = 0.0;
  std::map<std::string, benchmark::Counter> counters;
  bool labelled = false;
  std::string label;
};

}  // namespace

std::shared_ptr<zorvik::TestFixture> EntryFactory::MakeFixture() {
  static const bool added =
      (zorvik::detail::AddTimedLoop(typeid(EntryFixture), &EntryFixture::Loop), true);
  (void)added;
  return std::make_shared<EntryFixture>(plan);
}

}  // namespace internal
}  // namespace benchmark
