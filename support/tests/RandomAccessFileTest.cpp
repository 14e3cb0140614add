#include "support/RandomAccessFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

namespace fs = std::filesystem;

// What a read of `size` bytes at `offset` gives, or "error".
std::string readAt(RandomAccessFile& file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  const std::optional<std::size_t> count = file.readAt(offset, bytes.data(), size);
  return count ? bytes.substr(0, *count) : "error";
}

TEST(RandomAccessFileTest, ReadsWhereAskedUpToTheEnd) {
  testing::ScratchFolder scratch;
  testing::writeText(scratch / "ten", "0123456789");
  fs::create_symlink("ten", scratch / "link");
  RandomAccessFile file(scratch / "link");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.size(), 10u);
  struct ReadCase {
    std::uint64_t offset;
    std::size_t size;
    std::string bytes;
  };
  const ReadCase cases[] = {
      {0, 10, "0123456789"}, {7, 2, "78"}, {2, 0, ""}, {6, 100, "6789"}, {10, 5, ""}, {1u << 20, 5, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
    EXPECT_EQ(readAt(file, c.offset, c.size), c.bytes);
  }
}

TEST(RandomAccessFileTest, OnlyRegularFilesOpenAndOthersAreRefusedAtOnce) {
  testing::ScratchFolder scratch;
  fs::create_directory(scratch / "folder");
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
  const std::pair<fs::path, ReadFailure> cases[] = {
      {scratch / "missing", ReadFailure::CannotOpen},
      {scratch / "folder", ReadFailure::IsFolder},
      {scratch / "fifo", ReadFailure::NotRegularFile},
      {"/dev/zero", ReadFailure::NotRegularFile},
  };
  for (const auto& [path, failure] : cases) {
    SCOPED_TRACE(path.string());
    RandomAccessFile file(path);
    EXPECT_EQ(file.failure(), failure);
    EXPECT_TRUE(file.error());
    EXPECT_EQ(readAt(file, 0, 4), "error");
  }
}

}  // namespace
}  // namespace support
