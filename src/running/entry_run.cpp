// The lifecycle of one entry in a run.
#include "running/entry_run.h"

#include <exception>
#include <utility>

#include "measuring/calibration.h"
#include "measuring/lone_calls.h"
#include "measuring/warm_up.h"
#include "model/record_access.h"
#include "running/runner.h"
#include "zorvik/registration.h"
#include "zorvik/skip_entry.h"

namespace zorvik {
namespace runner {

EntryRun::EntryRun(std::shared_ptr<BenchmarkInfo> info, model::EntryKind kind,
                   const RunConfig& config, report::Reporter& reporter)
    : record(std::move(info)),
      entryKind(kind),
      config(config),
      reporter(reporter),
      working(model::FreshResult(*record)) {}

void EntryRun::Start() {
  if (config.recorded != nullptr) {
    const auto found = config.recorded->find(record.get());
    if (found == config.recorded->end()) {
      working.state = EntryState::Skipped;
      return;
    }
    recorded = std::move(found->second);
    config.recorded->erase(found);
    // The RUN line shows the plan's samples, as a run in one process does
    // before its first sample, and the calls that the samples were scaled to.
    working.callsPerSample = recorded->callsPerSample;
    working.samples = measuring::FixedSamples(*record, config.policy);
    reporter.EntryStarted(*record, working);
    active = true;
    return;
  }
  if (StopSignal(config) != 0) {
    working.state = EntryState::Skipped;
    return;
  }
  // The RUN line shows the calls per sample, so they are chosen before it,
  // on the threads that the samples use.
  bool stopped = false;
  active = Guarded([this, &stopped] {
    collection = std::make_unique<measuring::Collection>(*record, working, config.policy);
    // The warm-up comes first, so that kAutoOps calibrates on a settled body.
    measuring::WarmUp(*record, collection->sampler(), config.policy.warmupNanoseconds);
    if (model::PlanOf(*record).callsPerSample == kAutoOps) {
      measuring::Sampler& sampler = collection->sampler();
      const double target = config.policy.sampleNanoseconds;
      if (config.autoCallsPerSample != 0) {
        working.callsPerSample = config.autoCallsPerSample;
      } else {
        const measuring::Trial trial = [&sampler](std::uint64_t calls, std::uint64_t index) {
          return sampler.TakeSample(calls, index).nanoseconds;
        };
        const std::uint64_t calibrated =
            measuring::CalibrateCallsPerSample(trial, target, config.stop);
        working.callsPerSample =
            measuring::CorrectCallsPerSample(trial, calibrated, target, config.stop);
        // Instructions counted under callgrind say nothing of the branch
        // predictor, and an entry's threads share no one predictor.
        if (config.policy.countedSamples == 0 && model::PlanOf(*record).threads == 0) {
          working.loneCallNanoseconds =
              measuring::TimeLoneCalls(trial, working.callsPerSample, target, config.stop);
        }
      }
    }
    // No sample starts after a signal, nor a RUN line for it.
    stopped = StopSignal(config) != 0;
    if (!stopped) {
      reporter.EntryStarted(*record, working);
    }
  });
  if (stopped) {
    Interrupt(StopSignal(config));
    return;
  }
  active = active && !collection->Done();
  if (!active && collection) {
    collection->sampler().Release();
  }
}

void EntryRun::Step() {
  if (recorded) {
    active = false;
    if (recorded->state != EntryState::Ran) {
      working.skipped = recorded->skipped;
      Fail(recorded->failure);
      return;
    }
    // The processes' samples count as the samples taken, under either plan.
    working = std::move(*recorded);
    working.state = EntryState::NotRun;
    recorded.reset();
    return;
  }
  // A member that fails leaves the rounds; the others go on.
  active = Guarded([this] { collection->Next(); }) && !collection->Done();
  if (!active) {
    collection->sampler().Release();  // while the other members' rounds go on
  }
  if (working.state != EntryState::Failed) {
    reporter.SampleTaken(*record, collection->samplesTaken(), collection->wallNanoseconds());
  }
}

void EntryRun::Interrupt(int signal) {
  active = false;
  if (collection) {
    collection->sampler().Release();
  }
  working.state = EntryState::Skipped;
  reporter.EntryInterrupted(*record, signal);
}

bool EntryRun::Finish() {
  if (working.state != EntryState::NotRun) {
    return false;  // skipped, or failed
  }
  if (collection) {
    collection->Finish();
  }
  working.state = EntryState::Ran;
  if (entryKind == model::EntryKind::Baseline) {
    working.baselineUnit = model::BestMicroseconds(working);
  }
  reporter.EntryDone(*record, working, measuring::FixedSamples(*record, config.policy) == 0);
  return true;
}

std::shared_ptr<const model::EntryResult> EntryRun::Publish() {
  auto result = std::make_shared<const model::EntryResult>(std::move(working));
  model::Publish(*record, result);
  return result;
}

template <class Action>
bool EntryRun::Guarded(Action action) {
  if (!config.catchFailures) {
    try {
      action();
    } catch (...) {
      (void)Publish();  // what the entry measured before the exception stays
      throw;
    }
    return true;
  }
  try {
    action();
    return true;
  } catch (const SkipEntry& skip) {
    working.skipped = true;
    Fail(skip.what());
  } catch (const std::exception& error) {
    Fail(error.what());
  } catch (...) {
    Fail("an exception that is not a std::exception");
  }
  return false;
}

void EntryRun::Fail(const std::string& message) {
  if (collection) {
    collection->sampler().Release();  // the other threads have finished their calls
  }
  working.state = EntryState::Failed;
  working.failure = message;
  reporter.EntryFailed(*record, working);
}

}  // namespace runner
}  // namespace zorvik
