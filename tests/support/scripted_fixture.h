// The fixture that the tests of sampling and of failures script: how long
// each of its calls and SetUps take on the manual clock, and which step of
// which fixture throws.
#ifndef ZORVIK_TESTS_SCRIPTED_FIXTURE_H
#define ZORVIK_TESTS_SCRIPTED_FIXTURE_H

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "manual_clock.h"
#include "zorvik/registration.h"

namespace zorvik_test {

enum class Step { MakeFixture, SetUp, Body, TearDown };

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// What a failing step throws: no standard exception, so nothing on the way
// can catch it as one.
struct Fault {
  const char* entry;
  Step step;
  std::uint64_t fixture;  // counted from 0 over the script's fixtures
};

struct Script {
  const char* entry = "";
  // Microseconds per call of fixture n; a fixture takes one sample.
  std::function<std::uint64_t(std::uint64_t n)> perCall = [](std::uint64_t) { return 1; };
  // Microseconds each SetUp takes, outside the timed span.
  std::uint64_t setUp = 0;
  Step failingStep = Step::Body;
  std::uint64_t failingFixture = kNever;
  // The body throws in this call of the failing fixture, after its time.
  std::uint64_t failingCall = 1;
  // What happened: fixtures made (and attempted by ScriptedFactory), alive
  // now, alive at most at once, and calls of the body.
  std::uint64_t made = 0;
  std::uint64_t alive = 0;
  std::uint64_t mostAlive = 0;
  std::uint64_t bodyCalls = 0;

  void FailIn(Step step, std::uint64_t fixture) const {
    if (step == failingStep && fixture == failingFixture) {
      throw Fault{entry, step, fixture};
    }
  }
};

class ScriptedFixture : public zorvik::TestFixture {
 public:
  explicit ScriptedFixture(Script& script) : script(script), n(script.made++) {
    script.mostAlive = std::max(script.mostAlive, ++script.alive);
  }
  ~ScriptedFixture() override { --script.alive; }
  ScriptedFixture(const ScriptedFixture&) = delete;
  ScriptedFixture& operator=(const ScriptedFixture&) = delete;

  void SetUp() override {
    AdvanceClock(script.setUp);
    script.FailIn(Step::SetUp, n);
  }
  void TearDown() override { script.FailIn(Step::TearDown, n); }

 protected:
  void UserBenchmark() override {
    ++script.bodyCalls;
    AdvanceClock(script.perCall(n));
    if (++calls == script.failingCall) {
      script.FailIn(Step::Body, n);
    }
  }

 private:
  Script& script;
  std::uint64_t n;
  std::uint64_t calls = 0;
};

// The fixture of one script, for zorvik::GenericFactory, which makes fixtures
// by their default constructor.
template <Script* kScript>
class ScriptedFixtureOf : public ScriptedFixture {
 public:
  ScriptedFixtureOf() : ScriptedFixture(*kScript) {}
};

// A factory that can fail to make a fixture, as Step::MakeFixture scripts.
class ScriptedFactory : public zorvik::Factory {
 public:
  explicit ScriptedFactory(Script& script) : script(script) {}

  [[nodiscard]] std::shared_ptr<zorvik::TestFixture> MakeFixture() override {
    if (script.failingStep == Step::MakeFixture && script.made == script.failingFixture) {
      throw Fault{script.entry, Step::MakeFixture, script.made++};
    }
    return std::make_shared<ScriptedFixture>(script);
  }

 private:
  Script& script;
};

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_SCRIPTED_FIXTURE_H
