/*
 * Checks how a metadata file is replaced: text is written to a writer and takes the place of the
 * target only on commit. The cases cover starting empty or from the current contents, going
 * through a symbolic link, failing to read the target, and dropping a writer before commit. Folder
 * snapshots show that no extra file stays behind.
 */
#include <sys/stat.h>

#include <stdexcept>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/detail/MetadataFile.h"
#include "support/testing/SafeWriteCases.h"

namespace setupsteps_test {
namespace {

using registration::commands::detail::MetadataFileWriter;

fl::filesystem::upath upathOf(const stdfs::path& path) { return fl::filesystem::upath(u16(path)); }

// Turns the writer's std::runtime_error into false; an exception of another type passes through
// and fails the test.
bool writeWhole(const stdfs::path& target, const std::string& content, MetadataFileWriter::Start start) {
  try {
    MetadataFileWriter writer(upathOf(target), start);
    writer.write(content);
    writer.commit();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST(MetadataFileWriter, RewritingIsSafeForEveryKindOfTarget) {
  support::testing::expectSafeWrites([](const stdfs::path& target, const std::string& content) {
    return writeWhole(target, content, MetadataFileWriter::Start::Empty);
  });
}

class MetadataFileWriterTest : public CommandTest {};

TEST_F(MetadataFileWriterTest, AppendingThroughALinkKeepsTheLinkAndTheModeOfItsTarget) {
  const stdfs::path real = folder() / "real";
  const stdfs::path link = folder() / "javaClassPath";
  writeText(real, "first\n");
  stdfs::permissions(real, stdfs::perms::owner_read | stdfs::perms::owner_write);
  // The link text is relative, so it is resolved from the folder that holds the link.
  stdfs::create_symlink("real", link);

  ASSERT_TRUE(writeWhole(link, "second\n", MetadataFileWriter::Start::WithCurrentContents));
  EXPECT_TRUE(stdfs::is_symlink(link));
  EXPECT_EQ(readFile(real), "first\nsecond\n");
  EXPECT_EQ(stdfs::status(real).permissions() & stdfs::perms::all,
            stdfs::perms::owner_read | stdfs::perms::owner_write);
}

TEST_F(MetadataFileWriterTest, UnreadableCurrentContentsAreAnErrorThatLeavesTheFolderAsItWas) {
  const stdfs::path target = folder() / "ssiSearchFolders";
  // A folder in place of the file makes reading the current contents fail.
  stdfs::create_directory(target);
  EXPECT_FALSE(writeWhole(target, "x\n", MetadataFileWriter::Start::WithCurrentContents));
  EXPECT_TRUE(stdfs::is_directory(target));
  EXPECT_EQ(folderSnapshot(folder()), (std::map<std::string, std::string>{{"ssiSearchFolders", "<folder>"}}));
}

TEST_F(MetadataFileWriterTest, UncommittedWriterLeavesTheOldFile) {
  const stdfs::path target = folder() / "envVariableList";
  writeText(target, "old\n");
  {
    // The inner block destroys the writer before the snapshot is taken, so a leftover temporary
    // file would appear as a second entry.
    MetadataFileWriter writer(upathOf(target), MetadataFileWriter::Start::Empty);
    writer.write("new\n");
  }
  EXPECT_EQ(folderSnapshot(folder()), (std::map<std::string, std::string>{{"envVariableList", "old\n"}}));
}

}  // namespace
}  // namespace setupsteps_test
