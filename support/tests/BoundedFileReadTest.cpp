#include "support/BoundedFileRead.h"

#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFileReadTest, ReadsWhatFitsAndRefusesTheRest) {
  testing::ScratchFolder scratch;
  testing::writeText(scratch / "ten", "0123456789");
  fs::create_symlink("ten", scratch / "link");
  fs::create_directory(scratch / "folder");

  struct ReadCase {
    fs::path path;
    std::uint64_t bound;
    ReadFailure failure;
  };
  const ReadCase cases[] = {
      {scratch / "ten", 10, ReadFailure::None},
      {scratch / "ten", 9, ReadFailure::TooLarge},
      {scratch / "link", 100, ReadFailure::None},
      {scratch / "missing", 100, ReadFailure::CannotOpen},
      {scratch / "folder", 100, ReadFailure::IsFolder},
      {"/dev/zero", 1 << 20, ReadFailure::TooLarge},
      {"/dev/null", 100, ReadFailure::None},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.path.string());
    const BoundedRead read = readFileBounded(c.path, c.bound);
    EXPECT_EQ(read.failure, c.failure);
    if (read.ok() && c.path != "/dev/null") {
      EXPECT_EQ(read.content, "0123456789");
    } else {
      EXPECT_TRUE(read.content.empty());
    }
  }
}

}  // namespace
}  // namespace support
