// Worker processes started from this very test program: ones that exit with
// a status, crash, hang past the bound, are stopped, or cannot be started,
// arguments that need quoting on their way to the child, and the environment
// that it gets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/child_process.h"

namespace {

using zorvik::platform::ChildEnd;
using zorvik::platform::ChildOutcome;
using zorvik::platform::ChildSettings;
using zorvik::platform::OwnExecutable;
using zorvik::platform::RunChild;

constexpr std::string_view kWorkerOption = "--worker=";

bool SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value) == 0;
#else
  return setenv(name, value, 1) == 0;
#endif
}

// The worker's part when the program is started with kWorkerOption.
int Work(std::string_view mode, int argc, char** argv) {
  if (mode == "exit7") {
    return 7;
  }
  if (mode == "crash") {
    __builtin_trap();
  }
  if (mode == "hang") {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  if (mode == "arguments" && argc >= 3) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the C runtime's arguments
    std::ofstream file(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) {
      file << '[' << argv[i] << "]\n";  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    return file ? 0 : 1;
  }
  if (mode == "environment" && argc >= 3) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the C runtime's arguments
    std::ofstream file(argv[2], std::ios::binary);
    for (const char* name : {"ZORVIK_TEST_KEPT", "ZORVIK_TEST_REPLACED", "ZORVIK_TEST_ADDED"}) {
      const char* value = std::getenv(name);
      file << name << '=' << (value == nullptr ? "(none)" : value) << '\n';
    }
    return file ? 0 : 1;
  }
  return 99;
}

std::vector<std::string> Worker(const std::string& mode) {
  std::string error;
  const std::string self = OwnExecutable(error);
  EXPECT_FALSE(self.empty()) << error;
  return {self, std::string(kWorkerOption) + mode};
}

TEST(RunChild, TellsHowTheChildEnded) {
  struct Case {
    const char* mode;
    ChildEnd end;
    int status;
    const char* description;  // what it starts with
  };
  const Case cases[] = {
      {"exit7", ChildEnd::Exited, 7, "exited with status 7"},
      {"unknown", ChildEnd::Exited, 99, "exited with status 99"},
      {"crash", ChildEnd::Crashed, 0, "crashed: "},
      {"hang", ChildEnd::TimedOut, 0, "ran past its time bound and was ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ChildSettings settings;
    settings.timeoutSeconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const ChildOutcome outcome = RunChild(Worker(c.mode), settings);
    EXPECT_EQ(outcome.end, c.end) << outcome.description;
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.description.rfind(c.description, 0), 0U) << outcome.description;
    // Not a timing claim: a bound that holds the hanging child for minutes is a fault.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  }
}

TEST(RunChild, EndsTheChildWhenToldToStop) {
  std::atomic<int> stop{2};  // SIGINT's number, as the interrupt handlers keep it
  ChildSettings settings;
  settings.stop = &stop;
  const ChildOutcome outcome = RunChild(Worker("hang"), settings);
  EXPECT_EQ(outcome.end, ChildEnd::Stopped);
  EXPECT_EQ(outcome.description, "was ended on an interrupt");
}

TEST(RunChild, SaysWhyAProgramCannotStart) {
  const ChildOutcome missing = RunChild({"no-such-directory/no-such-program"}, {});
  EXPECT_EQ(missing.end, ChildEnd::NotStarted);
  EXPECT_EQ(missing.description.rfind("could not be started: ", 0), 0U) << missing.description;
  EXPECT_GT(missing.description.size(), std::string("could not be started: ").size());
  EXPECT_EQ(RunChild({}, {}).end, ChildEnd::NotStarted);
}

TEST(RunChild, HandsEveryArgumentOverAsItIs) {
  const std::string path = testing::TempDir() + "child_process_arguments.txt";
  std::remove(path.c_str());
  // ASCII only: a Windows child's narrow argv holds its code page's bytes.
  const std::vector<std::string> given = {
      "plain", "two words", "", "a \"quoted\" word", "trailing\\", "back\\\\slashes \\\""};
  std::vector<std::string> arguments = Worker("arguments");
  arguments.push_back(path);
  arguments.insert(arguments.end(), given.begin(), given.end());
  const ChildOutcome outcome = RunChild(arguments, {});
  ASSERT_EQ(outcome.end, ChildEnd::Exited) << outcome.description;
  EXPECT_EQ(outcome.status, 0);
  std::ifstream file(path, std::ios::binary);
  const std::string received{std::istreambuf_iterator<char>(file), {}};
  std::string expected;
  for (const std::string& argument : given) {
    expected += "[" + argument + "]\n";
  }
  EXPECT_EQ(received, expected);
  std::remove(path.c_str());
}

TEST(RunChild, AddsTheGivenEnvironmentToTheCallers) {
  const std::string path = testing::TempDir() + "child_process_environment.txt";
  std::remove(path.c_str());
  ASSERT_TRUE(SetVariable("ZORVIK_TEST_KEPT", "kept"));
  ASSERT_TRUE(SetVariable("ZORVIK_TEST_REPLACED", "the caller's"));
  std::vector<std::string> arguments = Worker("environment");
  arguments.push_back(path);
  ChildSettings settings;
  settings.environment = {"ZORVIK_TEST_REPLACED=the child's", "ZORVIK_TEST_ADDED=a b=c"};
  const ChildOutcome outcome = RunChild(arguments, settings);
  ASSERT_EQ(outcome.end, ChildEnd::Exited) << outcome.description;
  std::ifstream file(path, std::ios::binary);
  const std::string received{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(received,
            "ZORVIK_TEST_KEPT=kept\nZORVIK_TEST_REPLACED=the child's\nZORVIK_TEST_ADDED=a b=c\n");
  // The caller's own environment stays as it was.
  EXPECT_STREQ(std::getenv("ZORVIK_TEST_REPLACED"), "the caller's");
  file.close();
  std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the C runtime's arguments
  if (argc >= 2 && std::string_view(argv[1]).rfind(kWorkerOption, 0) == 0) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    return Work(std::string_view(argv[1]).substr(kWorkerOption.size()), argc, argv);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
