#include "support/CreateFileOnce.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using testing::readText;

TEST(CreateFileOnceTest, CreatesOnlyWhenAbsent) {
  testing::ScratchFolder scratch;
  std::error_code error;
  EXPECT_EQ(createFileOnce(scratch / "id", "first\n", error), CreateOnceResult::Created);
  EXPECT_EQ(createFileOnce(scratch / "id", "second\n", error), CreateOnceResult::AlreadyExists);
  EXPECT_FALSE(error);
  EXPECT_EQ(readText(scratch / "id"), "first\n");
  EXPECT_EQ(createFileOnce(scratch / "missing/id", "x", error), CreateOnceResult::Failed);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

TEST(CreateFileOnceTest, ConcurrentCreatorsAgreeOnOneWinner) {
  testing::ScratchFolder scratch;
  const fs::path target = scratch / "id";
  constexpr int kProcesses = 8;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::error_code error;
      const CreateOnceResult result = createFileOnce(target, "writer " + std::to_string(i), error);
      ::_exit(result == CreateOnceResult::Created ? 0 : result == CreateOnceResult::AlreadyExists ? 1 : 2);
    }
    children.push_back(child);
  }
  int created = 0;
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2);
    created += WEXITSTATUS(status) == 0;
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(readText(target).rfind("writer ", 0), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace support
