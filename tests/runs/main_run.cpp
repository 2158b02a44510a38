// A small suite for zorvik::Main's command line, linked with zorvik::main's
// entry point and the manual clock. ZORVIK_TEST_FAIL names the failures to
// stage ("body", "setup", "teardown", "factory", "other", "null", "base",
// "abort", "exit", "quick" for std::quick_exit);
// ZORVIK_TEST_SLEEP_MS makes Sleepy.Nap sleep for real, so that a test can
// signal the run while it samples; ZORVIK_TEST_SIGNAL_ON names a text of the
// report, on whose writing the program sends itself SIGTERM, at a point that
// a signal from outside could not hit reliably; ZORVIK_TEST_DUPLICATE
// registers a second entry of a name the suite has: "benchmark" a benchmark
// Alpha.Base, "baseline" a baseline Alpha.Base, "fast" a benchmark Alpha.Fast.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>

#include "manual_clock.h"
#include "zorvik/zorvik.h"

using zorvik_test::AdvanceClock;

namespace {

bool Failing(const char* what) {
  const char* failures = std::getenv("ZORVIK_TEST_FAIL");
  return failures != nullptr && std::strstr(failures, what) != nullptr;
}

class Staged : public zorvik::TestFixture {
 public:
  void SetUp() override {
    if (Failing("setup")) {
      throw std::runtime_error("SetUp failed on purpose");
    }
  }
  void TearDown() override {
    if (Failing("teardown")) {
      throw std::logic_error("TearDown failed on purpose");
    }
  }
};

class StagedFactory : public zorvik::Factory {
 public:
  std::shared_ptr<zorvik::TestFixture> MakeFixture() override {
    if (Failing("factory")) {
      throw std::runtime_error("no fixture today");
    }
    if (Failing("null")) {
      return nullptr;
    }
    return std::make_shared<zorvik::GenericFactory<Staged>>()->MakeFixture();
  }
};

}  // namespace

DECLARE_BASELINE(Alpha, Base, 2, 10) { AdvanceClock(3); }
DECLARE_BENCHMARK(Alpha, Fast, 2, 10) { AdvanceClock(6); }
DECLARE_BENCHMARK(Alpha, Slow, 0, 10) { AdvanceClock(900); }
DECLARE_BASELINE(Beta, Base, 1, 4) {
  if (Failing("base")) {
    throw std::runtime_error("the baseline failed");
  }
  AdvanceClock(5);
}
DECLARE_BENCHMARK(Beta, Other, 1, 4) { AdvanceClock(10); }
DECLARE_BENCHMARK(Beta, Body, 1, 1) {
  if (Failing("abort")) {
    std::abort();
  }
#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAVE_AT_QUICK_EXIT)
  if (Failing("quick")) {
    std::quick_exit(0);
  }
#endif
  if (Failing("exit")) {
    std::exit(0);
  }
  if (Failing("other")) {
    throw 42;  // not a std::exception
  }
  if (Failing("body")) {
    throw std::runtime_error("the body failed");
  }
  AdvanceClock(7);
}
DECLARE_BENCHMARK_F(Beta, Hooks, Staged, 1, 1) { AdvanceClock(8); }
DECLARE_BENCHMARK(Sleepy, Nap, 200, 1) {
  static const char* const milliseconds = std::getenv("ZORVIK_TEST_SLEEP_MS");
  if (milliseconds != nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(milliseconds)));
  }
  AdvanceClock(1);
}

namespace {
const auto duplicateHandle = []() -> std::shared_ptr<zorvik::BenchmarkInfo> {
  const char* kind = std::getenv("ZORVIK_TEST_DUPLICATE");
  if (kind == nullptr) {
    return nullptr;
  }
  const auto factory = std::make_shared<zorvik::GenericFactory<Staged>>();
  if (std::strcmp(kind, "baseline") == 0) {
    return zorvik::RegisterBaseline("Alpha", "Base", 1, 1, factory);
  }
  return zorvik::RegisterTest("Alpha", std::strcmp(kind, "fast") == 0 ? "Fast" : "Base", 1, 1,
                              factory);
}();

const auto madeHandle =
    zorvik::RegisterTest("Beta", "Made", 1, 1, std::make_shared<StagedFactory>());

// Passes everything on to standard output's own buffer and raises SIGTERM
// once the text has gone by.
class SignalOnText : public std::streambuf {
 public:
  SignalOnText(std::streambuf* target, std::string wanted)
      : target(target), wanted(std::move(wanted)) {}
  // Standard output is flushed after the statics are gone.
  ~SignalOnText() override { std::cout.rdbuf(target); }
  SignalOnText(const SignalOnText&) = delete;
  SignalOnText& operator=(const SignalOnText&) = delete;

 protected:
  int overflow(int byte) override {
    if (byte == traits_type::eof()) {
      return 0;
    }
    Note(static_cast<char>(byte));
    return target->sputc(static_cast<char>(byte));
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::streamsize written = target->sputn(text, count);
    for (const char byte : std::string(text, static_cast<std::size_t>(count))) {
      Note(byte);
    }
    return written;
  }
  int sync() override { return target->pubsync(); }

 private:
  void Note(char byte) {
    seen += byte;
    if (seen.size() > wanted.size()) {
      seen.erase(0, 1);
    }
    if (!sent && seen == wanted) {
      sent = true;
      std::raise(SIGTERM);
    }
  }

  std::streambuf* target;
  std::string wanted;
  std::string seen;
  bool sent = false;
};

const bool signalOnText = [] {
  const char* text = std::getenv("ZORVIK_TEST_SIGNAL_ON");
  if (text != nullptr) {
    static SignalOnText buffer(std::cout.rdbuf(), text);
    std::cout.rdbuf(&buffer);
  }
  return true;
}();
}  // namespace
