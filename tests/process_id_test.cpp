// The demo's cached process identifier: right in the parent and after fork.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "process_id.h"

namespace {

TEST(CurrentProcessId, IsTheCallersOwnAlsoInAForkedChild) {
  EXPECT_EQ(zorvik_demo::CurrentProcessId(), static_cast<int>(getpid()));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    _exit(zorvik_demo::CurrentProcessId() == static_cast<int>(getpid()) ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(zorvik_demo::CurrentProcessId(), static_cast<int>(getpid()));
}

}  // namespace
