// Worker processes started from this very test program: ones that exit with
// a status, crash, hang past the bound, are stopped, or cannot be started,
// arguments that need quoting on their way to the child, the environment
// that it gets, and a child whose parent is killed.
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

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

using zorvik::platform::ChildEnd;
using zorvik::platform::ChildOutcome;
using zorvik::platform::ChildSettings;
using zorvik::platform::OwnExecutable;
using zorvik::platform::RunChild;

constexpr std::string_view kWorkerOption = "--worker=";

// A file of this test's own: the watcher's test program runs the same tests
// at the same time, in the same temporary folder.
std::string OwnTemporaryFile(const std::string& name) {
  return testing::TempDir() + name +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

long long OwnProcessId() {
#ifdef _WIN32
  return static_cast<long long>(GetCurrentProcessId());
#else
  return static_cast<long long>(getpid());
#endif
}

void KillProcess(long long id) {
#ifdef _WIN32
  const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id));
  ASSERT_NE(process, nullptr);
  EXPECT_NE(TerminateProcess(process, 9), 0);
  CloseHandle(process);
#else
  EXPECT_EQ(kill(static_cast<pid_t>(id), SIGKILL), 0);
#endif
}

// A zombie has ended: only its parent's wait is missing.
bool ProcessRuns(long long id) {
#ifdef _WIN32
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) {
    return false;
  }
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
#else
  if (kill(static_cast<pid_t>(id), 0) != 0) {
    return false;
  }
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t state = line.rfind(") ");
  return state == std::string::npos || line.compare(state + 2, 1, "Z") != 0;
#endif
}

// The process id that the file holds once its writer has written it; 0 until then.
long long IdIn(const std::string& path) {
  std::ifstream file(path);
  long long id = 0;
  return file >> id ? id : 0;
}

// Writes this process's id to `path` by way of a new file renamed over it,
// so that a reader never sees part of it.
bool NoteOwnId(const std::string& path) {
  const std::string part = path + ".part";
  {
    std::ofstream file(part);
    file << OwnProcessId() << '\n';
    if (!file) {
      return false;
    }
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

std::vector<std::string> Worker(const std::string& mode);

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
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the C runtime's arguments
  if (mode == "noted-hang" && argc >= 3 && NoteOwnId(argv[2])) {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  // A parent of a hanging child: each notes its id in the file named after it.
  if (mode == "parent" && argc >= 4 && NoteOwnId(argv[2])) {
    std::vector<std::string> child = Worker("noted-hang");
    child.emplace_back(argv[3]);
    return static_cast<int>(RunChild(child, {}).end);
  }
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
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
  const std::string path = OwnTemporaryFile("child_process_arguments");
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

// Neither a busy nor a hung child outlives its parent: killed at once, with
// no chance to end its child, the parent takes the child with it.
TEST(RunChild, TheChildEndsWhenItsParentIsKilled) {
  const std::string parentFile = OwnTemporaryFile("child_process_parent");
  const std::string childFile = OwnTemporaryFile("child_process_child");
  std::remove(parentFile.c_str());
  std::remove(childFile.c_str());
  std::vector<std::string> parent = Worker("parent");
  parent.push_back(parentFile);
  parent.push_back(childFile);
  ChildOutcome outcome;
  std::thread waiting([&] {
    ChildSettings settings;
    settings.timeoutSeconds = 60.0;  // a parent that was not killed ends after all
    outcome = RunChild(parent, settings);
  });
  long long parentId = 0;
  long long childId = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((parentId == 0 || childId == 0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    parentId = IdIn(parentFile);
    childId = IdIn(childFile);
  }
  ASSERT_NE(parentId, 0);
  ASSERT_NE(childId, 0);
  ASSERT_TRUE(ProcessRuns(childId));
  KillProcess(parentId);
  waiting.join();
#ifdef _WIN32
  EXPECT_EQ(outcome.description, "exited with status 9");  // TerminateProcess's code
#else
  EXPECT_EQ(outcome.description, "crashed: signal 9 (Killed)");
#endif
  // The grace for the system to deliver the end, not a measure of its speed.
  const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (ProcessRuns(childId) && std::chrono::steady_clock::now() < grace) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ProcessRuns(childId)) {
    ADD_FAILURE() << "process " << childId << " outlived its parent";
    KillProcess(childId);
  }
  std::remove(parentFile.c_str());
  std::remove(childFile.c_str());
}

TEST(RunChild, AddsTheGivenEnvironmentToTheCallers) {
  const std::string path = OwnTemporaryFile("child_process_environment");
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
