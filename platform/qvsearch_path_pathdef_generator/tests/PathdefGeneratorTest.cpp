/*
 * Runs the generator against a scratch product root on the real file system, obtained through
 * CreatePathdefGenerator as callers get it. The tests cover listing, writing and reading back, the
 * handling of odd lines, error locations and the replaceable factory. Two of them hand the writer
 * and the reader to shared case suites through small adapters that turn a vfs exception into a
 * plain true or false.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "qvflstoragevfs/Exception.h"
#include "qvsearch_path_pathdef_generator/PathdefGenerator.h"
#include "support/BoundedFileRead.h"
#include "support/testing/BoundedReadCases.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScratchFolder.h"

namespace CalderWyn::PathManagement {
namespace {

namespace stdfs = std::filesystem;
namespace vfs = foundation::storage::vfs;

class PathdefGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { m_generator = CreatePathdefGenerator(vfs::CanonicalAbsoluteIRI(iri(""), u"")); }

  vfs::AbsoluteIRI iri(const std::string& relative) const {
    // The root is used bare for an empty `relative`, because appending an empty path would add a
    // trailing slash and make a different text.
    return vfs::AbsoluteIRI(fl::i18n::to_ustring("file://" + (relative.empty() ? m_root : m_root / relative).string()));
  }
  stdfs::path pathdef() const { return m_root / "toolbox" / "local" / "pathdef.kv"; }
  std::string pathdefText() const { return support::testing::readText(pathdef()); }

  // Declared ahead of m_root, which is initialized from it; members are built in declaration
  // order.
  support::testing::ScratchFolder m_scratch{"pathdef_"};
  const stdfs::path m_root = m_scratch.path();
  std::shared_ptr<PathdefGenerator> m_generator;
};

TEST_F(PathdefGeneratorTest, EntriesAreTheToolboxFoldersByName) {
  // Created out of name order, so the expected korven, local, signal can only come from sorting.
  for (const char* folder : {"toolbox/signal", "toolbox/korven", "toolbox/local"}) {
    stdfs::create_directories(m_root / folder);
  }
  std::ofstream(m_root / "toolbox" / "readme.txt") << "not a folder";

  const std::vector<std::unique_ptr<PathEntry>> entries = m_generator->getPathEntries();
  Diagnostics diagnostics;
  EXPECT_EQ(m_generator->getFoldersFromEntries(entries.data(), entries.size(), diagnostics),
            (std::vector<vfs::AbsoluteIRI>{iri("toolbox/korven"), iri("toolbox/local"), iri("toolbox/signal")}));
  EXPECT_TRUE(diagnostics.empty());

  // With the whole folder gone the listing must be empty and must not throw.
  stdfs::remove_all(m_root / "toolbox");
  EXPECT_TRUE(m_generator->getPathEntries().empty());
}

TEST_F(PathdefGeneratorTest, WrittenFoldersReadBackInOrder) {
  const vfs::File file = m_generator->getPathdefFile();
  EXPECT_EQ(file.getLocation(), iri("toolbox/local/pathdef.kv"));
  EXPECT_FALSE(file.fileExists());

  // Deliberately not alphabetical: a writer or reader that sorted the folders would fail the
  // comparison below.
  const std::vector<vfs::AbsoluteIRI> folders = {iri("toolbox/signal"), iri("toolbox/korven")};
  m_generator->prepareFolders(folders);
  m_generator->writePathdef(folders, file, false);
  EXPECT_TRUE(file.fileExists());
  // Users other than the owner must be able to read the installed file.
  EXPECT_EQ(stdfs::status(pathdef()).permissions() & stdfs::perms::others_read, stdfs::perms::others_read);

  Diagnostics diagnostics;
  EXPECT_EQ(m_generator->readFoldersFromPathdef(file, diagnostics), folders);
  EXPECT_TRUE(diagnostics.empty());
  // Exactly one directory entry means the write left no helper file beside the result.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(pathdef().parent_path()), stdfs::directory_iterator()), 1);
}

TEST_F(PathdefGeneratorTest, LinesThatNameNoFolderAreRecordedAndSkipped) {
  stdfs::create_directories(pathdef().parent_path());
  // Covers each kind of line in turn: a comment, a folder with CRLF, a blank CRLF line, a relative
  // path and a folder with a bare LF. Only the relative path may yield a message. Binary mode
  // keeps the line ends exactly as spelled here.
  std::ofstream(pathdef(), std::ios::binary) << "# comment\r\nfile:///opt/a\r\n\r\nrelative/folder\nfile:///opt/b\n";
  Diagnostics diagnostics;
  EXPECT_EQ(m_generator->readFoldersFromPathdef(m_generator->getPathdefFile(), diagnostics),
            (std::vector<vfs::AbsoluteIRI>{vfs::AbsoluteIRI(u"file:///opt/a"), vfs::AbsoluteIRI(u"file:///opt/b")}));
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]->component(), "KORVEN:virtualfilesystem");
  EXPECT_EQ(diagnostics[0]->key(), "invalidLocation");
  EXPECT_EQ(diagnostics[0]->arguments(),
            std::vector<resource_core::BaseMsgID::Argument>{std::u16string(u"relative/folder")});
}

TEST_F(PathdefGeneratorTest, FileSystemFailuresAreErrorsOfTheFile) {
  const vfs::File file = m_generator->getPathdefFile();
  Diagnostics diagnostics;
  try {
    m_generator->readFoldersFromPathdef(file, diagnostics);
    // Reached only when the call above did not throw; without it a silent success would pass the
    // test.
    ADD_FAILURE() << "read a missing file";
  } catch (const vfs::Exception& error) {
    EXPECT_EQ(error.getLocation(), file.getLocation());
  }

  // A file where the folder should be: nothing can be written, and the file stays.
  stdfs::create_directories(m_root / "toolbox");
  std::ofstream(m_root / "toolbox" / "local") << "blocker";
  try {
    m_generator->writePathdef({}, file, false);
    ADD_FAILURE() << "wrote below a file";
  } catch (const vfs::Exception& error) {
    EXPECT_EQ(error.getErrorCode(), vfs::IO_ERROR);
    EXPECT_EQ(error.getLocation(), file.getLocation());
  }
}

TEST_F(PathdefGeneratorTest, FactoryCanBeReplaced) {
  std::shared_ptr<PathdefGenerator> replacement = m_generator;
  std::optional<vfs::CanonicalAbsoluteIRI> root;
  {
    const ScopedPathdefGeneratorFactory scoped([&](vfs::CanonicalAbsoluteIRI given) {
      root = given;
      return replacement;
    });
    // "x/.." canonicalizes to the root itself, which the comparison after the block confirms on
    // the identifier the factory was given.
    EXPECT_EQ(CreatePathdefGenerator(vfs::CanonicalAbsoluteIRI(iri("x/.."), u"")), replacement);
    // The first factory is still in place here, so a second one is refused even though it would
    // never be called.
    EXPECT_THROW(ScopedPathdefGeneratorFactory([](vfs::CanonicalAbsoluteIRI) { return nullptr; }), std::logic_error);
  }
  EXPECT_EQ(root, vfs::CanonicalAbsoluteIRI(iri(""), u""));
  // Once the scope has ended the default generator is back, and each call makes a new object, so
  // it cannot equal `replacement`.
  EXPECT_NE(CreatePathdefGenerator(vfs::CanonicalAbsoluteIRI(iri(""), u"")), replacement);
}

TEST_F(PathdefGeneratorTest, ThePathdefIsWrittenSafely) {
  // Spelled out again here so that a change to the header the generator writes shows up as a
  // failure.
  constexpr const char* kHeader = "# The product's default search path, one folder per line.\n";
  support::testing::WriterKind kind;
  // Tells the shared cases that this writer makes missing parent folders itself.
  kind.createsFolders = true;
  support::testing::expectSafeWrites(
      [&](const stdfs::path& target, const std::string& content) {
        const vfs::File file(
            vfs::AbsoluteIRI(fl::i18n::to_ustring("file://" + stdfs::absolute(target).lexically_normal().string())),
            vfs::StorageSystemReference());
        try {
          m_generator->writePathdef({vfs::AbsoluteIRI(fl::i18n::to_ustring("file:///" + content))}, file, false);
          return true;
        } catch (const vfs::Exception&) {
          return false;
        }
      },
      [&](const std::string& content) { return kHeader + ("file:///" + content + "\n"); }, kind);
}

TEST_F(PathdefGeneratorTest, APathdefThatIsNoRegularFileIsRefusedAtOnce) {
  const vfs::File file = m_generator->getPathdefFile();
  // One byte past the default bound is the smallest size over the limit, and the reader passes no
  // bound of its own.
  support::testing::expectBoundedReads(pathdef(), support::kDefaultReadBound + 1, [&] {
    Diagnostics diagnostics;
    try {
      m_generator->readFoldersFromPathdef(file, diagnostics);
      return false;
    } catch (const vfs::Exception& error) {
      // A refusal counts only if it names the path-definition file; an exception with another
      // location fails the case.
      return error.getLocation() == file.getLocation();
    }
  });
}

}  // namespace
}  // namespace CalderWyn::PathManagement
