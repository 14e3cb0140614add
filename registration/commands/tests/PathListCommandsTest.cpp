/*
 * Tests two commands that search a support package for list files and gather their entries into
 * one metadata file at its root. Lines of .jcp files become class-path entries, and new ones are
 * appended to javaClassPath; lines of .phl files become folders in ssiSearchFolders, which is
 * written anew. In both commands `undo` does the same update as `execute`. The tests build a small
 * tree under the root, run a command, and compare the resulting file and the log, including cases
 * where the root, a list file or the target cannot be used.
 */
#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/AddJavaPathEntriesToMetadataFile.h"
#include "registration/commands/AddKVPathEntriesToMetadataFile.h"
#include "support/BoundedFileRead.h"
#include "support/testing/BoundedReadCases.h"

namespace setupsteps_test {
namespace {

using registration::commands::AddJavaPathEntriesToMetadataFile;
using registration::commands::AddKVPathEntriesToMetadataFile;

class PathListCommandsTest : public SupportPackageTest {
 protected:
  std::string classPathFile() const { return readFile(m_root / "javaClassPath"); }
};

TEST_F(PathListCommandsTest, ClassPathFileLinesFollowTheReadingRules) {
  const std::string root = m_root.string();
  struct Case {
    std::string line;
    std::set<std::u16string> entries;
  };
  // A line is stripped at both ends, $korvenroot is replaced by the root, and repeated slashes
  // shrink to one. It is never split, so a colon stays inside a single entry. Only "#" begins a
  // comment here; "%" is ordinary text, the reverse of the .phl files below.
  const Case cases[] = {
      {"  $korvenroot/java/a.jar\t\r", {u16(root + "/java/a.jar")}},
      {"$korvenroot//java//b.jar", {u16(root + "/java/b.jar")}},
      {"$korvenroot/x:$korvenroot/y", {u16(root + "/x:" + root + "/y")}},
      {"# $korvenroot/commented.jar", {}},
      {"   ", {}},
      {"/opt/lib.jar", {u"/opt/lib.jar"}},
      {"%not/a/comment", {u"%not/a/comment"}},
  };
  const AddJavaPathEntriesToMetadataFile command(spOptions());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The same file is overwritten for each case, so a result can come only from the current line.
    writeText(m_root / "one.jcp", c.line + "\n");
    EXPECT_EQ(command.readJcpFile(fl::filesystem::upath(u16(m_root / "one.jcp"))), c.entries);
  }
}

TEST_F(PathListCommandsTest, ClassPathFilesAreFoundByTheirExactExtension) {
  writeText(m_root / "top.jcp", "");
  writeText(m_root / "a/b/deep.jcp", "");
  writeText(m_root / "a/upper.JCP", "");
  writeText(m_root / "a/other.jcp.txt", "");
  // A folder with the right extension must not be taken for a list file.
  stdfs::create_directories(m_root / "folder.jcp");
  const AddJavaPathEntriesToMetadataFile command(spOptions());
  const auto files = command.getAllJcpFiles(fl::filesystem::upath(u16(m_root)));
  std::set<std::string> names;
  for (const auto& file : files) {
    // Cutting off the root's length leaves names such as "/top.jcp" that do not depend on where
    // the test folder lies.
    names.insert(fl::i18n::ustring_to_utf8(file.string()).substr(m_root.string().size()));
  }
  EXPECT_EQ(names, (std::set<std::string>{"/a/b/deep.jcp", "/top.jcp"}));
}

TEST_F(PathListCommandsTest, ClassPathGetsOnlyNewExistingEntries) {
  const std::string root = m_root.string();
  writeText(m_root / "java/a.jar", "");
  writeText(m_root / "java/b.jar", "");
  stdfs::create_directories(m_root / "java/classes");
  writeText(m_root / "p1/one.jcp", "$korvenroot/java/b.jar\n$korvenroot/java/a.jar\n$korvenroot/java/missing.jar\n");
  // Windows line endings must not become part of an entry, or the existence check would look for a
  // name ending in a carriage return.
  writeText(m_root / "p2/two.jcp", "# classes\r\n$korvenroot/java/a.jar\r\n$korvenroot/java/classes\r\n");

  AddJavaPathEntriesToMetadataFile command(spOptions());
  command.execute();
  // one.jcp names b.jar before a.jar and both files name a.jar, yet the result is sorted and has
  // a.jar once. The missing jar is dropped, while a folder such as java/classes counts as
  // existing.
  EXPECT_EQ(classPathFile(),
            std::string(kMetadataHeader) + root + "/java/a.jar\n" + root + "/java/b.jar\n" + root + "/java/classes\n");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Adding java path entries to metadata file",
                                                  "Successfully added java path entries to metadata file"}));

  // Entries already present, after stripping, are not written again; a new one is appended.
  writeText(m_root / "javaClassPath",
            std::string(kMetadataHeader) + "  " + root + "/java/a.jar  \n" + root + "/java/b.jar\n");
  // Only java/classes is new to the file, so it alone is added at the end; the padded a.jar line
  // matches after stripping and keeps its spaces.
  command.undo();
  EXPECT_EQ(classPathFile(), std::string(kMetadataHeader) + "  " + root + "/java/a.jar  \n" + root + "/java/b.jar\n" +
                                 root + "/java/classes\n");
  // The missing entry stays new, so the writer runs again, but nothing present is written twice.
  const std::string before = classPathFile();
  command.execute();
  EXPECT_EQ(classPathFile(), before);
}

TEST_F(PathListCommandsTest, ClassPathEdgeCases) {
  // No class-path file: the writer logs nothing and leaves the file alone.
  writeText(m_root / "javaClassPath", "hand made\n");
  AddJavaPathEntriesToMetadataFile(spOptions()).execute();
  EXPECT_EQ(classPathFile(), "hand made\n");
  // Without entries to add, even the usual opening line is not logged.
  EXPECT_TRUE(logLines().empty());

  // Only missing entries: a new file holds only the header.
  stdfs::remove(m_root / "javaClassPath");
  writeText(m_root / "p/one.jcp", "$korvenroot/none.jar\n");
  AddJavaPathEntriesToMetadataFile(spOptions()).execute();
  EXPECT_EQ(classPathFile(), kMetadataHeader);
}

TEST_F(PathListCommandsTest, UnreadableClassPathFileIsLoggedAndTheOthersCount) {
  writeText(m_root / "java/a.jar", "");
  writeText(m_root / "good.jcp", "$korvenroot/java/a.jar\n");
  // A link to nothing cannot be opened by any user, whereas removed read permission would not stop
  // a test run as root.
  stdfs::create_symlink(m_root / "nowhere", m_root / "bad.jcp");
  AddJavaPathEntriesToMetadataFile(spOptions()).execute();
  EXPECT_EQ(classPathFile(), std::string(kMetadataHeader) + m_root.string() + "/java/a.jar\n");
  // The list files are read before the writing is announced, which is why the complaint about
  // bad.jcp comes first.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Unable to open jcp file: " + (m_root / "bad.jcp").string(),
                                                  "Adding java path entries to metadata file",
                                                  "Successfully added java path entries to metadata file"}));
}

TEST_F(PathListCommandsTest, FileThatCannotBeReplacedIsReportedAndLeavesNoTemporaryFile) {
  writeText(m_root / "java/a.jar", "");
  writeText(m_root / "one.jcp", "$korvenroot/java/a.jar\n");
  // A folder that is not empty can be neither read as a file nor replaced by renaming a file over
  // it.
  stdfs::create_directories(m_root / "javaClassPath/in-the-way");
  AddJavaPathEntriesToMetadataFile(spOptions()).execute();
  const std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 4u);
  // Two steps fail separately: reading the current class path gives the first line, and the later
  // attempt to write gives the last two.
  EXPECT_EQ(lines[0], "Unable to open javaClassPath file: " + (m_root / "javaClassPath").string());
  EXPECT_EQ(lines[1], "Adding java path entries to metadata file");
  EXPECT_EQ(lines[2], "Unable to add java path entries to metadata file");
  EXPECT_NE(lines[3].find("javaClassPath"), std::string::npos) << lines[3];
  std::set<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(m_root)) {
    names.insert(entry.path().filename().string());
  }
  // A leftover temporary file in the root would appear as a fourth name.
  EXPECT_EQ(names, (std::set<std::string>{"java", "javaClassPath", "one.jcp"}));
}

TEST_F(PathListCommandsTest, MissingRootIsReported) {
  const auto missing = options({{Keys::supportPackageRoot, (m_root / "missing").string()}});
  AddJavaPathEntriesToMetadataFile(missing).execute();
  AddKVPathEntriesToMetadataFile(missing).execute();
  const std::vector<std::string> lines = logLines();
  // The first command accounts for two lines and the second for three, because only the second
  // announces its work before it finds the root missing.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Unable to add java path entries to metadata file");
  EXPECT_EQ(lines[2], "Adding path entries to metadata file");
  EXPECT_EQ(lines[3], "Unable to add path entries to metadata file");
  EXPECT_NE(lines[4].find("missing"), std::string::npos) << lines[4];
  // A failing command must not create the root in order to write its file there.
  EXPECT_FALSE(stdfs::exists(m_root / "missing"));
}

TEST_F(PathListCommandsTest, SearchFoldersAreRewrittenInCodeUnitOrder) {
  for (const char* name : {"b", "a", "B", "#hash", "deep/er"}) {
    stdfs::create_directories(m_root / name);
  }
  // In .phl files "%" starts a comment and "#" does not, so #hash is a folder name like the
  // others.
  writeText(m_root / "z.phl", "b\n% a comment\n#hash\n  a  \r\n");
  writeText(m_root / "sub/a.phl", "deep/er\nmissing\nB\nb\n");
  // Old contents are thrown away here, unlike those of javaClassPath, so this line must be gone
  // afterwards.
  writeText(m_root / "ssiSearchFolders", "appended/by/another/command\n");

  AddKVPathEntriesToMetadataFile(spOptions()).execute();
  // Sorting goes by character code: "#" is 0x23, "B" 0x42 and "a" 0x61, so capitals come before
  // small letters. The folder b is named in both files but written once, and "missing" is left out
  // because no such folder exists.
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "#hash\nB\na\nb\ndeep/er\n");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Adding path entries to metadata file",
                                                  "Successfully added path entries to metadata file"}));
}

TEST_F(PathListCommandsTest, SearchFoldersWithoutFilesOrOutsideTheRoot) {
  AddKVPathEntriesToMetadataFile command(spOptions());
  command.execute();
  // With no .phl file the result is still written, as an empty file.
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "");

  // Entries that lead out of the support-package root are left out even when the folder exists.
  stdfs::create_directories(folder() / "outside");
  stdfs::create_directories(m_root / "in");
  // Three ways out are tried: a leading "..", an absolute path, and a path that starts inside and
  // climbs out. The last entry stays within the root and is written as it was given, with its
  // "/./" not tidied.
  writeText(m_root / "p.phl", "../outside\n" + (folder() / "outside").string() + "\nin/../../outside\nin/./\n");
  command.undo();
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "in/./\n");
  const std::vector<std::string> lines = logLines();
  // Two lines come from the first run. The second adds its opening line, the three skipped entries
  // and its closing line, so the skipped ones are at 3 to 5.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "Skipping search path entry outside the support package root: ../outside");
  EXPECT_EQ(lines[4],
            "Skipping search path entry outside the support package root: " + (folder() / "outside").string());
  EXPECT_EQ(lines[5], "Skipping search path entry outside the support package root: in/../../outside");
}

// The current class path is read before it is rewritten: a FIFO or device there is refused at once and stays.
TEST_F(PathListCommandsTest, AClassPathFileThatIsNoRegularFileIsRefusedAtOnce) {
  writeText(m_root / "java/a.jar", "");
  writeText(m_root / "one.jcp", "$korvenroot/java/a.jar\n");
  const stdfs::path classPath = m_root / "javaClassPath";
  // The size passed on is one byte above the default read bound, the smallest that is too large.
  support::testing::expectBoundedReads(classPath, support::kDefaultReadBound + 1, [&] {
    // `symlink_status` does not follow links, so comparing the type before and after would reveal
    // a target that had been replaced by a regular file.
    const stdfs::file_type before = stdfs::symlink_status(classPath).type();
    // Clearing the log keeps a failure line from an earlier call from satisfying the search below.
    restartLog();
    AddJavaPathEntriesToMetadataFile(spOptions()).execute();
    const std::vector<std::string> lines = logLines();
    // True means refused: the target still has its type and the failure was logged, and both must
    // hold.
    return stdfs::symlink_status(classPath).type() == before &&
           std::find(lines.begin(), lines.end(), "Unable to add java path entries to metadata file") != lines.end();
  });
}

}  // namespace
}  // namespace setupsteps_test
