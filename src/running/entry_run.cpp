// The lifecycle of one entry in a run.
#include "running/entry_run.h"

#include <exception>
#include <utility>

#include "measuring/calibration.h"
#include "measuring/warm_up.h"
#include "model/record_access.h"
#include "running/runner.h"
#include "zorvik/registration.h"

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
  if (config.stop != nullptr && config.stop->load() != 0) {
    working.state = EntryState::Skipped;
    Publish();
    return;
  }
  // The RUN line shows the calls per sample, so they are chosen before it.
  bool stopped = false;
  active = Guarded([this, &stopped] {
    // The warm-up comes first, so that kAutoOps calibrates on a settled body.
    measuring::WarmUp(*record, config.policy.warmupNanoseconds);
    if (model::PlanOf(*record).ops == kAutoOps) {
      const double target = config.policy.sampleNanoseconds;
      working.callsPerSample =
          config.autoCalls != 0
              ? config.autoCalls
              : measuring::CorrectOps(*record,
                                      measuring::CalibrateOps(*record, target, config.stop), target,
                                      config.stop);
    }
    // No sample starts after a signal, nor a RUN line for it.
    stopped = config.stop != nullptr && config.stop->load() != 0;
    if (!stopped) {
      Publish();
      reporter.EntryStarted(*record);
    }
  });
  if (stopped) {
    Interrupt(config.stop->load());
    return;
  }
  collection = std::make_unique<measuring::Collection>(*record, working, config.policy);
  active = active && !collection->Done();
}

void EntryRun::Step() {
  // A member that fails leaves the rounds; the others go on.
  active = Guarded([this] { collection->Next(); }) && !collection->Done();
  if (working.state != EntryState::Failed) {
    reporter.SampleTaken(*record, collection->samplesTaken(), collection->wallNanoseconds());
  }
}

void EntryRun::Interrupt(int signal) {
  active = false;
  working.state = EntryState::Skipped;
  Publish();
  reporter.EntryInterrupted(*record, signal);
}

bool EntryRun::Finish() {
  if (working.state != EntryState::NotRun) {
    return false;  // skipped, or failed
  }
  collection->Finish();
  working.state = EntryState::Ran;
  if (entryKind == model::EntryKind::Baseline) {
    working.baselineUnit = model::BestMicroseconds(working);
  }
  Publish();
  reporter.EntryDone(*record, model::PlanOf(*record).samples == 0);
  return true;
}

void EntryRun::Publish() const { model::Publish(*record, working); }

template <class Action>
bool EntryRun::Guarded(Action action) {
  if (!config.catchFailures) {
    try {
      action();
    } catch (...) {
      Publish();  // what the entry measured before the exception stays
      throw;
    }
    return true;
  }
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Fail(error.what());
  } catch (...) {
    Fail("an exception that is not a std::exception");
  }
  return false;
}

void EntryRun::Fail(const std::string& message) {
  working.state = EntryState::Failed;
  working.failure = message;
  Publish();
  reporter.EntryFailed(*record);
}

}  // namespace runner
}  // namespace zorvik
