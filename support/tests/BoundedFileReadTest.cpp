#include "support/BoundedFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFileReadTest, ReadsWhatFitsAndRefusesTheRest) {
  testing::ScratchFolder scratch;
  testing::writeText(scratch / "ten", "0123456789");
  fs::create_symlink("ten", scratch / "link");
  fs::create_directory(scratch / "folder");
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);

  constexpr auto kRegular = AcceptedFiles::RegularOnly;
  constexpr auto kAny = AcceptedFiles::AnyReadable;
  struct ReadCase {
    fs::path path;
    std::uint64_t bound;
    AcceptedFiles accepted;
    ReadFailure failure;
  };
  // The FIFO has no writer: only the command-line kind would wait for one, so it is not in the table.
  const ReadCase cases[] = {
      {scratch / "ten", 10, kRegular, ReadFailure::None},
      {scratch / "ten", 9, kRegular, ReadFailure::TooLarge},
      {scratch / "link", 100, kRegular, ReadFailure::None},
      {scratch / "missing", 100, kRegular, ReadFailure::CannotOpen},
      {scratch / "folder", 100, kRegular, ReadFailure::IsFolder},
      {scratch / "folder", 100, kAny, ReadFailure::IsFolder},
      {scratch / "fifo", 100, kRegular, ReadFailure::NotRegularFile},
      {"/dev/zero", 1 << 20, kRegular, ReadFailure::NotRegularFile},
      {"/dev/zero", 1 << 20, kAny, ReadFailure::TooLarge},
      {"/dev/null", 100, kAny, ReadFailure::None},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.path.string());
    const BoundedRead read = readFileBounded(c.path, c.bound, c.accepted);
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_EQ(static_cast<bool>(read.error), c.failure != ReadFailure::None);
    if (read.ok() && c.path != "/dev/null") {
      EXPECT_EQ(read.content, "0123456789");
    } else {
      EXPECT_TRUE(read.content.empty());
    }
  }
}

TEST(BoundedFileReadTest, PiecesOfARegularFileAreHandedOnAndOtherKindsRefusedAtOnce) {
  testing::ScratchFolder scratch;
  const std::string large(300 * 1024, 'x');
  testing::writeText(scratch / "large", large);
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
  std::string copied;
  const auto append = [&](std::string_view piece) {
    copied.append(piece);
    return true;
  };
  EXPECT_TRUE(readFileInPieces(scratch / "large", append).ok());
  EXPECT_EQ(copied, large);

  copied.clear();
  const BoundedRead fifo = readFileInPieces(scratch / "fifo", append);
  EXPECT_EQ(fifo.failure, ReadFailure::NotRegularFile);
  EXPECT_EQ(readFileInPieces("/dev/zero", append).failure, ReadFailure::NotRegularFile);
  EXPECT_EQ(readFileInPieces(scratch / "missing", append).error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(copied.empty());

  int pieces = 0;
  EXPECT_TRUE(readFileInPieces(scratch / "large", [&](std::string_view) { return ++pieces < 2; }).ok());
  EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace support
