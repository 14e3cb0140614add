#include "support/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

TEST(TemporaryFolderTest, EachFolderIsNewAndPrivate) {
  testing::ScratchFolder scratch;
  std::error_code error;
  const std::filesystem::path first = createTemporaryFolder(scratch.path(), "job-", error);
  ASSERT_FALSE(error);
  const std::filesystem::path second = createTemporaryFolder(scratch.path(), "job-", error);
  ASSERT_FALSE(error);
  EXPECT_NE(first, second);
  struct stat status{};
  ASSERT_EQ(::stat(first.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(first.filename().string().rfind("job-", 0), 0u);

  EXPECT_TRUE(createTemporaryFolder(scratch / "missing", "job-", error).empty());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace support
