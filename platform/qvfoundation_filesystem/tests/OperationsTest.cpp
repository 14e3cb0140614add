/*
 * Runs the filesystem library against real files: creating, copying, linking, removing, relative
 * paths and folder walks. The fixture supplies a scratch folder, and the tests build their trees
 * below it, mostly through the library itself. Results are then checked through the library or
 * through `std::filesystem`, which serves as a second view of the same disk. Paths cross between
 * the two as UTF-8 text: `make_native_access_form_i18n` leads out of `upath`, and
 * `utf8_to_ustring` leads back in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "qvfoundation_filesystem/directory_iterator.h"
#include "qvfoundation_filesystem/fstream.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvfoundation_filesystem/recursive_directory_iterator.h"
#include "qvi18n/i18n.h"
#include "support/testing/BoundedReadCases.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScratchFolder.h"

namespace {

namespace fs = fl::filesystem;
using fs::upath;

class OperationsTest : public ::testing::Test {
 protected:
  // Must stay declared before `m_root`: members are initialized in declaration order, and `m_root`
  // is built from this folder's path.
  support::testing::ScratchFolder m_scratch{"qvfs_test_"};
  upath m_root{fl::i18n::utf8_to_ustring(m_scratch.path().string())};
};

TEST_F(OperationsTest, CreatesWritesAndRemoves) {
  // The accented name takes the path beyond ASCII, so the UTF-16 to native conversion is exercised
  // too.
  const upath nested = m_root / u"a/b/\u00E9t\u00E9";
  EXPECT_FALSE(fs::exists(nested));
  EXPECT_TRUE(fs::create_directories(nested));
  // False means that nothing new was made; a folder that is already there is not an error.
  EXPECT_FALSE(fs::create_directories(nested));
  EXPECT_FALSE(fs::create_directory(nested));
  // Only the bits under `file_type_mask` are compared, so any other bit in `type()` cannot upset
  // the check.
  EXPECT_EQ(fs::status(nested).type() & fs::file_status::file_type_mask, fs::file_status::directory_file);

  const upath file = nested / u"data.txt";
  // The stream is a temporary that ends with this statement, so the text is written out before the
  // next line looks at the file.
  fs::basic_ofstream<char>(file) << "payload";
  EXPECT_EQ(fs::status(file).type() & fs::file_status::file_type_mask, fs::file_status::regular_file);
  EXPECT_NE(fs::status(file).permissions() & fs::file_status::owner_read, 0u);

  std::string text;
  fs::basic_ifstream<char>(file) >> text;
  EXPECT_EQ(text, "payload");

  // Four entries go here: `a`, `b`, the accented folder and `data.txt`. The check asks for at
  // least three.
  EXPECT_GE(fs::remove_all(m_root / u"a"), 3u);
  EXPECT_FALSE(fs::exists(m_root.string() + u"/a"));
  // Asking for the status of a missing path reports `file_not_found` instead of throwing.
  EXPECT_EQ(fs::status(m_root / u"a").type(), fs::file_status::file_not_found);
}

TEST_F(OperationsTest, SymlinksAreReplacedAndDanglingOnesExist) {
  const upath link = m_root / u"tool";
  fs::create_symlink(upath(u"/nonexistent/tool.sh"), link, fs::file_status::file_type_auto);
  // The link's target does not exist, so a true result shows that the link itself counts and is
  // not followed.
  EXPECT_TRUE(fs::exists(link));
  EXPECT_EQ(std::filesystem::read_symlink(fs::detail::make_native_access_form_i18n(link.string())),
            "/nonexistent/tool.sh");
  fs::remove_symlink(link);
  EXPECT_FALSE(fs::exists(link));
  // A folder is not a link, so it is refused rather than removed.
  EXPECT_THROW(fs::remove_symlink(m_root), fs::FsysExceptionBase);
}

TEST_F(OperationsTest, CopyWritesThroughLinksAndDevicesAndKeepsTheTargetsMode) {
  namespace stdfs = std::filesystem;
  const stdfs::path root(fs::detail::make_native_access_form_i18n(m_root.string()));
  const upath source = m_root / u"source";
  fs::basic_ofstream<char>(source) << "new";
  struct Case {
    const char* what;
    std::string target;   // relative to the root, or absolute
    std::string written;  // the file whose content the copy sets
  };
  const Case cases[] = {
      {"private file", "private", "private"},
      {"link to a private file", "link", "linked"},
      {"device", "/dev/null", "/dev/null"},
  };
  fs::basic_ofstream<char>(m_root / u"private") << "old";
  fs::basic_ofstream<char>(m_root / u"linked") << "old";
  for (const char* file : {"private", "linked"}) {
    // Mode 0600 is narrower than what new files usually get, so a copy that swapped in a new file
    // instead of writing into the old one would tend to show in the mode check below.
    stdfs::permissions(root / file, stdfs::perms::owner_read | stdfs::perms::owner_write);
  }
  // The link text is relative, so it resolves against the folder that holds the link and leads to
  // `root/linked`.
  stdfs::create_symlink("linked", root / "link");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Joining with an absolute right side drops the left one, so `/dev/null` stays `/dev/null`,
    // while `link` becomes `root/link`.
    const stdfs::path target = root / c.target;
    const stdfs::path written = root / c.written;
    // `symlink_status` does not follow links. Taken before the copy, it lets the check afterwards
    // prove that a link is still a link and the device still a device.
    const stdfs::file_type type = stdfs::symlink_status(target).type();
    fs::copy(source, upath(fl::i18n::utf8_to_ustring(target.string())), stdfs::copy_options::overwrite_existing);
    EXPECT_EQ(stdfs::symlink_status(target).type(), type);
    // Skips the device, which has no content to read back. In the link case this is `linked`, the
    // file behind the link.
    if (stdfs::is_regular_file(written)) {
      std::string text;
      fs::basic_ifstream<char>(upath(fl::i18n::utf8_to_ustring(written.string()))) >> text;
      EXPECT_EQ(text, "new");
      EXPECT_EQ(stdfs::status(written).permissions() & stdfs::perms::all,
                stdfs::perms::owner_read | stdfs::perms::owner_write);
    }
  }
  // Without `overwrite_existing` a target that exists is refused, and even with it a file cannot
  // be copied onto itself.
  EXPECT_THROW(fs::copy(source, m_root / u"private", stdfs::copy_options::none), fs::FsysExceptionBase);
  EXPECT_THROW(fs::copy(source, source, stdfs::copy_options::overwrite_existing), fs::FsysExceptionBase);
}

TEST_F(OperationsTest, CopiedFilesAreWrittenSafely) {
  // Turns the library's exception into the plain success flag that the shared write cases work
  // with.
  const auto copy = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    try {
      fs::copy(upath(fl::i18n::utf8_to_ustring(from.string())), upath(fl::i18n::utf8_to_ustring(to.string())),
               std::filesystem::copy_options::overwrite_existing);
      return true;
    } catch (const fs::FsysExceptionBase&) {
      return false;
    }
  };
  // One source per content, written outside the write under test (the size-limit case runs it under the limit).
  const auto sourceWith = [&](const std::string& content) {
    // The file is named by content length, so contents of equal length share one file; the
    // comparison below rewrites it when the text differs.
    const std::filesystem::path source = m_scratch / ("source-" + std::to_string(content.size()));
    if (support::testing::readText(source) != content) {
      support::testing::writeText(source, content);
    }
    return source;
  };
  // Prepares the source of 1,048,576 bytes ahead of time. A later request for the same content
  // finds it in place and writes nothing.
  sourceWith(std::string(1 << 20, 'n'));
  support::testing::WriterKind kind;
  kind.writesIntoFolders = true;
  support::testing::expectSafeWrites([&](const std::filesystem::path& target,
                                         const std::string& content) { return copy(sourceWith(content), target); },
                                     {}, kind);

  // A source that is no regular file is refused at once, never read until it ends.
  const std::filesystem::path source = m_scratch / "special";
  const std::filesystem::path target = m_scratch / "target";
  // Gives the target something to lose: a refused copy must leave `old` untouched.
  support::testing::writeText(target, "old");
  support::testing::expectBoundedReads(
      source, 0, [&] { return !copy(source, target) && support::testing::readText(target) == "old"; });
}

TEST_F(OperationsTest, RecursiveCopyGivesNewFilesTheModeOfTheirSource) {
  namespace stdfs = std::filesystem;
  const stdfs::path root(fs::detail::make_native_access_form_i18n(m_root.string()));
  fs::create_directories(m_root / u"tree/bin");
  fs::basic_ofstream<char>(m_root / u"tree/bin/tool") << "#!/bin/sh";
  // Mode 0700 includes the execute bit, which a plainly created file would lack, and a common
  // umask such as 022 clears none of its bits.
  stdfs::permissions(root / "tree/bin/tool", stdfs::perms::owner_all);
  // The destination does not exist yet, so its folders and the file are created by the copy and
  // the mode cannot come from an earlier target.
  fs::copy(m_root / u"tree", m_root / u"copy", stdfs::copy_options::recursive);
  EXPECT_EQ(stdfs::status(root / "copy/bin/tool").permissions() & stdfs::perms::all, stdfs::perms::owner_all);
  std::string text;
  fs::basic_ifstream<char>(m_root / u"copy/bin/tool") >> text;
  EXPECT_EQ(text, "#!/bin/sh");
}

TEST_F(OperationsTest, FailuresNameThePathAndPermissionIsAccessDenied) {
  EXPECT_THROW(fs::remove_symlink(m_root / u"missing"), fs::FsysExceptionBase);
  // Root bypasses permission bits, so the locked folder would not stop it. The check above holds
  // for any user and therefore runs before the skip.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "permissions are not enforced for root";
  }
  const upath locked = m_root / u"locked";
  fs::create_directory(locked);
  // Mode 0500 lets the owner list and enter the folder but not add entries, so creating `child` is
  // denied.
  std::filesystem::permissions(fs::detail::make_native_access_form_i18n(locked.string()),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  try {
    fs::create_directory(locked / u"child");
    FAIL() << "expected AccessDenied";
  } catch (const fs::AccessDenied& error) {
    // Only the tail of the path is searched for, because the scratch folder's own name differs
    // between runs.
    EXPECT_NE(std::string(error.what()).find("locked/child"), std::string::npos) << error.what();
  }
}

TEST_F(OperationsTest, RemovesOneFileAndGivesRelativePaths) {
  const upath file = m_root / u"one.txt";
  fs::basic_ofstream<char>(file) << "x";
  EXPECT_TRUE(fs::remove(file));
  // The second removal finds nothing and returns false instead of throwing.
  EXPECT_FALSE(fs::remove(file));
  fs::create_directories(m_root / u"a/b");
  EXPECT_EQ(fs::relative(m_root / u"a/b", m_root).string(), u"a/b");
  // Going from `a/b` up to the root takes one `..` for each of the two levels.
  EXPECT_EQ(fs::relative(m_root, m_root / u"a/b").string(), u"../..");
  // Dots are resolved first: `.` disappears and `b/..` cancels out, which leaves `a/b`.
  EXPECT_EQ(fs::relative(m_root / u"a/./b/../b", m_root).string(), u"a/b");
}

TEST_F(OperationsTest, WalksTheTreeDepthFirst) {
  fs::create_directories(m_root / u"a/b");
  fs::basic_ofstream<char>(m_root / u"a/b/deep.jcp") << "x";
  fs::basic_ofstream<char>(m_root / u"top.phl") << "x";
  // A set, because the order of siblings in a folder is not fixed; the test compares which entries
  // were met, not their sequence.
  std::set<std::u16string> seen;
  // The loop uses the free `begin` and `end` functions beside the iterator; `end` yields a
  // default-constructed one, which marks the end of the walk.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root)) {
    const bool folder = (entry.status().type() & fs::file_status::file_type_mask) == fs::file_status::directory_file;
    // Cuts off the root's text and marks folders with a trailing slash, so `m_root/a/b` is
    // recorded as `/a/b/`.
    seen.insert(entry.path().string().substr(m_root.string().size()) + (folder ? u"/" : u""));
  }
  EXPECT_EQ(seen, (std::set<std::u16string>{u"/a/", u"/a/b/", u"/a/b/deep.jcp", u"/top.phl"}));
  EXPECT_THROW(fs::recursive_directory_iterator(m_root / u"missing"), fs::FsysExceptionBase);
}

TEST_F(OperationsTest, ListsOneFolderWithoutEnteringSubfolders) {
  fs::create_directories(m_root / u"a/b");
  fs::basic_ofstream<char>(m_root / u"a/inside.zip") << "x";
  fs::basic_ofstream<char>(m_root / u"top.zip") << "x";
  std::set<std::u16string> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_root)) {
    seen.insert(entry.path().string().substr(m_root.string().size()));
  }
  // `a/inside.zip` is absent because the plain iterator lists `a` without entering it.
  EXPECT_EQ(seen, (std::set<std::u16string>{u"/a", u"/top.zip"}));
  // The folder `a/b` is empty, so its first position already equals the end.
  EXPECT_EQ(fs::directory_iterator(m_root / u"a/b"), fs::directory_iterator());
  EXPECT_THROW(fs::directory_iterator(m_root / u"missing"), fs::FsysExceptionBase);
}

// The message goes into a log of one line per entry: a path's line feed or escape must not start another.
TEST_F(OperationsTest, AFailedWalkNamesThePathWithoutControlCharacters) {
  // One name holds a line feed, the other an escape byte that begins a terminal's clear-screen
  // sequence.
  for (const fs::upath& missing : {m_root / u"sp\nx", m_root / u"sp\x1b[2Jx"}) {
    for (const bool recursive : {true, false}) {
      try {
        if (recursive) {
          fs::recursive_directory_iterator walk(missing);
        } else {
          fs::directory_iterator walk(missing);
        }
        ADD_FAILURE() << "a missing folder was walked";
      } catch (const fs::FsysExceptionBase& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find_first_of("\n\x1b"), std::string::npos) << message;
        // The literal is `sp` and one backslash: the control character must appear in escaped
        // form, so the path can still be recognized.
        EXPECT_NE(message.find("sp\\"), std::string::npos) << message;
      }
    }
  }
}

}  // namespace
