#include "support/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "support/PendingTemporaryFiles.h"
#include "support/SafeFileBuf.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScratchFolder.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::ScratchFolder;
using testing::writeText;

TEST(SafeFileWriterTest, SurvivesEveryTargetKind) {
  testing::expectSafeWrites(
      [](const fs::path& target, const std::string& content) { return !writeFileSafely(target, content); });
}

TEST(SafeFileWriterTest, StreamBufferSurvivesEveryTargetKind) {
  testing::expectSafeWrites([](const fs::path& target, const std::string& content) {
    SafeFileBuf buffer(target);
    std::ostream out(&buffer);
    // Small pieces and one large piece, so both the buffered and the direct path are taken.
    out << content.substr(0, 10);
    out.write(content.data() + 10, static_cast<std::streamsize>(content.size() - 10));
    return out.good() && buffer.commit();
  });
}

TEST(SafeFileWriterTest, UncommittedWriterLeavesTheOldFile) {
  ScratchFolder scratch;
  writeText(scratch / "a", "old");
  {
    SafeFileWriter writer(scratch / "a");
    ASSERT_TRUE(writer.write("new"));
  }
  EXPECT_EQ(readText(scratch / "a"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

TEST(SafeFileWriterTest, UnchangedContentCanKeepTheFileUntouched) {
  ScratchFolder scratch;
  const fs::path path = scratch / "a";
  writeText(path, "same");
  struct stat before{};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  EXPECT_FALSE(writeFileSafely(path, "same", WhenUnchanged::Keep));
  struct stat after{};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  EXPECT_FALSE(writeFileSafely(path, "other", WhenUnchanged::Keep));
  EXPECT_EQ(readText(path), "other");
  struct stat changed{};
  ASSERT_EQ(::stat(path.c_str(), &changed), 0);
  EXPECT_FALSE(writeFileSafely(path, "other", WhenUnchanged::Replace));
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, changed.st_ino);
}

TEST(SafeFileWriterTest, UnchangedContentCanBeTouchedInPlace) {
  ScratchFolder scratch;
  const fs::path path = scratch / "a";
  writeText(path, "same");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("a", scratch / "link");
  const timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  struct stat before{};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  EXPECT_FALSE(writeFileSafely(scratch / "link", "same", WhenUnchanged::Touch));
  struct stat after{};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_GT(after.st_mtim.tv_sec, 1000);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_TRUE(fs::is_symlink(scratch / "link"));
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);

  EXPECT_FALSE(writeFileSafely(scratch / "link", "other", WhenUnchanged::Touch));
  EXPECT_EQ(readText(path), "other");
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST(SafeFileWriterTest, RefusedTouchReplacesAsUsual) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root: another user's process must be refused the new time stamp";
  }
  ScratchFolder scratch;
  fs::permissions(scratch.path(), fs::perms::all);
  const fs::path path = scratch / "a";
  writeText(path, "same");
  const timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Neither owner nor writer: the time stamp is refused, and replacing root's file is refused in turn.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    const std::error_code error = writeFileSafely(path, "same", WhenUnchanged::Touch);
    ::_exit(dropped && error == std::errc::operation_not_permitted ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat after{};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000);
  EXPECT_EQ(readText(path), "same");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

TEST(SafeFileWriterTest, PendingTemporaryFilesAreRemovedBeforeExit) {
  ScratchFolder scratch;
  writeText(scratch / "a", "old");
  const pid_t child = ::fork();
  if (child == 0) {
    SafeFileWriter first(scratch / "a");
    SafeFileWriter second(scratch / "b");
    first.write("new");
    second.write("new");
    removePendingTemporaryFiles();
    ::_exit(first.ok() && second.ok() ? 3 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(readText(scratch / "a"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

TEST(SafeFileWriterTest, AForkedChildLeavesItsParentsTemporaryFile) {
  ScratchFolder scratch;
  SafeFileWriter writer(scratch / "a");
  writer.write("new");
  const pid_t child = ::fork();
  if (child == 0) {
    removePendingTemporaryFiles();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(writer.commit());
  EXPECT_EQ(readText(scratch / "a"), "new");
}

TEST(SafeFileWriterTest, LinkChainsAndLoopsAreResolved) {
  ScratchFolder scratch;
  fs::create_directory(scratch / "sub");
  writeText(scratch / "sub/real", "old");
  fs::create_symlink("sub/real", scratch / "one");
  fs::create_symlink(scratch / "one", scratch / "two");
  EXPECT_FALSE(writeFileSafely(scratch / "two", "new"));
  EXPECT_EQ(readText(scratch / "sub/real"), "new");
  EXPECT_TRUE(fs::is_symlink(scratch / "one"));

  fs::create_symlink("loop", scratch / "loop");
  EXPECT_EQ(writeFileSafely(scratch / "loop", "x"), std::errc::too_many_symbolic_link_levels);
}

TEST(SafeFileWriterTest, LongNamesStillGetATemporaryFile) {
  ScratchFolder scratch;
  const fs::path path = scratch / std::string(250, 'l');
  EXPECT_FALSE(writeFileSafely(path, "x"));
  EXPECT_EQ(readText(path), "x");
}

TEST(SafeFileWriterTest, WritersCommittedTogetherChangeNoTargetWhenOneFails) {
  ScratchFolder scratch;
  writeText(scratch / "a", "old a");
  fs::create_directory(scratch / "b");
  {
    SafeFileWriter first(scratch / "a");
    SafeFileWriter second(scratch / "b");
    first.write("new a");
    SafeFileWriter* writers[] = {&first, &second};
    EXPECT_EQ(commitTogether(writers), &second);
    EXPECT_EQ(second.error(), std::errc::is_a_directory);
  }
  EXPECT_EQ(readText(scratch / "a"), "old a");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);

  SafeFileWriter first(scratch / "a");
  SafeFileWriter second(scratch / "c");
  first.write("new a");
  second.write("new c");
  SafeFileWriter* writers[] = {&first, &second};
  EXPECT_EQ(commitTogether(writers), nullptr);
  EXPECT_EQ(readText(scratch / "a"), "new a");
  EXPECT_EQ(readText(scratch / "c"), "new c");
}

}  // namespace
}  // namespace support
