/*
 * Checks which symbolic links the command creates in the link folder, what it logs for each one,
 * and how it stops at a failure. The tests create empty source files in a temporary folder, run
 * the command on them, and compare the folder's links and the captured log with exact
 * expectations. Source files have to exist before any folder snapshot is taken, since creating one
 * changes the snapshot.
 */
#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/CreateSymlink.h"

namespace setupsteps_test {
namespace {

using fl::filesystem::upath;
using registration::commands::CreateSymlink;

class CreateSymlinkTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_links = folder() / "links";
    stdfs::create_directories(m_links);
  }

  // Creates the file as well as naming it, so a call has a side effect on the temporary folder.
  upath source(const std::string& relative) const {
    writeText(folder() / relative, "");
    return upath(u16(folder() / relative));
  }

  registration::utility::Options linkOptions() const { return options({{Keys::symlinkPath, m_links.string()}}); }

  static std::string before(const upath& from, const stdfs::path& link) {
    return "Creating symbolic link:  (Source File: " + fl::i18n::ustring_to_utf8(from.string()) +
           "  Link: " + link.string();
  }
  static std::string after(const upath& from, const stdfs::path& link) {
    return "Successfully created symbolic link:  (Source File: " + fl::i18n::ustring_to_utf8(from.string()) +
           "  Link: " + link.string();
  }

  // Returns "name -> target" entries in a set, so the order in which the folder is read does not
  // matter. read_symlink throws for anything that is not a link, so call this only while the
  // folder holds nothing else.
  std::set<std::string> links() const {
    std::set<std::string> found;
    for (const auto& entry : stdfs::directory_iterator(m_links)) {
      found.insert(entry.path().filename().string() + " -> " + stdfs::read_symlink(entry.path()).string());
    }
    return found;
  }

  stdfs::path m_links;
};

TEST_F(CreateSymlinkTest, LinksAreNamedAfterTheStem) {
  const upath sh = source("bin/tool.sh");
  const upath py = source("scripts/tool.py");
  const upath plain = source("bin/korven");
  const upath dotted = source("bin/archive.tar.gz");
  const CreateSymlink command(linkOptions(), {sh, py, plain, dotted}, u"");
  command.execute();

  const std::string bin = (folder() / "bin").string();
  // Four sources give three links: tool.sh and tool.py share the stem "tool", and the later one
  // wins. Only the last extension is dropped, so archive.tar.gz becomes "archive.tar".
  EXPECT_EQ(links(), (std::set<std::string>{"archive.tar -> " + bin + "/archive.tar.gz", "korven -> " + bin + "/korven",
                                            "tool -> " + (folder() / "scripts/tool.py").string()}));
  const std::vector<std::string> expected = {before(sh, m_links / "tool"),
                                             after(sh, m_links / "tool"),
                                             before(py, m_links / "tool"),
                                             after(py, m_links / "tool"),
                                             before(plain, m_links / "korven"),
                                             after(plain, m_links / "korven"),
                                             before(dotted, m_links / "archive.tar"),
                                             after(dotted, m_links / "archive.tar")};
  EXPECT_EQ(logLines(), expected);

  // A second run replaces each link again; undo leaves them.
  command.execute();
  command.undo();
  // Two lines for each of four sources make 8 per run, so 16 after two runs; undo() adds none.
  EXPECT_EQ(logLines().size(), 16u);
  EXPECT_EQ(links().size(), 3u);
}

TEST_F(CreateSymlinkTest, OneLinkNameForAllSources) {
  const upath first = source("a/first");
  const upath last = source("b/last.exe");
  CreateSymlink(linkOptions(), {first, last}, u"korven").execute();
  // Each source replaces the link made for the one before it, so the last source remains.
  EXPECT_EQ(links(), (std::set<std::string>{"korven -> " + (folder() / "b/last.exe").string()}));
}

TEST_F(CreateSymlinkTest, NothingIsLinkedWithoutALinkFolderOrWhenSkipped) {
  const upath tool = source("bin/tool");
  CreateSymlink(options({}), {tool}, u"").execute();
  CreateSymlink(options({{Keys::symlinkPath, m_links.string()}, {Keys::skipOSCommands, "true"}}), {tool}, u"")
      .execute();
  EXPECT_TRUE(links().empty());
  EXPECT_TRUE(logLines().empty());
}

TEST_F(CreateSymlinkTest, FailureEndsTheRunAndIsLogged) {
  const upath tool = source("bin/tool");
  // The empty path in the middle fails, so the first link stays in place and the third source is
  // not reached.
  CreateSymlink(linkOptions(), {tool, upath(), source("bin/other")}, u"").execute();
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            before(tool, m_links / "tool"), after(tool, m_links / "tool"),
                            "Exception occured while creating symlink: Exception in setupsteps: executable file "
                            "path cannot be empty"}));
  EXPECT_EQ(links().size(), 1u);

  restartLog();
  // A plain file in the link's place is not a link, so it cannot be replaced.
  writeText(m_links / "blocked", "keep");
  CreateSymlink(linkOptions(), {source("bin/blocked"), source("bin/after")}, u"").execute();
  const std::vector<std::string> lines = logLines();
  // The two lines are the attempt on "blocked" and its failure; a third would mean the run had
  // gone on to "after".
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("Exception occured while creating symlink: remove_symlink failed", 0), 0u) << lines[1];
  EXPECT_EQ(readFile(m_links / "blocked"), "keep");
  EXPECT_FALSE(stdfs::exists(m_links / "after"));
}

TEST_F(CreateSymlinkTest, LinkNameThatLeavesTheLinkFolderIsRefused) {
  struct Case {
    std::u16string linkName;
    std::string shown;
  };
  const std::string absolute = (folder() / "absolute").string();
  // Joining an absolute name to a folder discards the folder, and ".." climbs out of it, so such
  // names would put the link elsewhere. The last case also expects the line break to be logged as
  // a visible "\n", keeping the message on one line.
  const Case cases[] = {
      {u"../escape", "../escape"},
      {u"sub/link", "sub/link"},
      {u"..", ".."},
      {u".", "."},
      {u"/tmp/../" + u16(absolute), "/tmp/../" + absolute},
      {u16(absolute), absolute},
      {u"a/\n/../../b", "a/\\n/../../b"},
  };
  // The subfolder exists, so "sub/link" is refused for its form and not because its folder is
  // absent.
  stdfs::create_directories(m_links / "sub");
  const upath tool = source("bin/tool");
  const auto before = folderSnapshot(folder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    restartLog();
    CreateSymlink(linkOptions(), {tool}, c.linkName).execute();
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Exception occured while creating symlink: Exception in setupsteps: link name must be a "
                              "file name without a folder: " +
                              c.shown}));
    EXPECT_EQ(folderSnapshot(folder()), before);
    EXPECT_FALSE(stdfs::is_symlink(folder() / "escape"));
  }
}

}  // namespace
}  // namespace setupsteps_test
