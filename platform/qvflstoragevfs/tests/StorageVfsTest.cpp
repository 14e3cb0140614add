/*
 * Checks identifier parsing and canonical forms on plain text, then file and folder look-ups
 * against a real scratch folder. The fixture creates one file and one folder before each look-up
 * test, and iri() turns their names into "file" identifiers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "qvflstoragevfs/AbsoluteIRI.h"
#include "qvflstoragevfs/CanonicalAbsoluteIRI.h"
#include "qvflstoragevfs/Exception.h"
#include "qvflstoragevfs/File.h"
#include "qvflstoragevfs/Folder.h"
#include "support/testing/ScratchFolder.h"

namespace foundation::storage::vfs {
namespace {

// Widens byte by byte, which is right for ASCII only; a multi-byte UTF-8 character would become
// several wrong units.
std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(AbsoluteIRITest, NeedsASchemeFollowedByAColon) {
  EXPECT_EQ(AbsoluteIRI(u"file:///opt").scheme(), u"file");
  EXPECT_EQ(AbsoluteIRI(u"svn+ssh://host/x").scheme(), u"svn+ssh");
  // In order: empty, no scheme, a digit first, no colon, nothing before the colon, and a space
  // inside the scheme.
  for (const char16_t* bad : {u"", u"/opt/korven", u"1file:///x", u"file", u":x", u"fi le:x"}) {
    EXPECT_THROW(AbsoluteIRI{bad}, std::invalid_argument);
  }
  EXPECT_EQ(AbsoluteIRI::fromLocalPath(u"/opt/korven").toString(), u"file:///opt/korven");
  EXPECT_THROW(AbsoluteIRI::fromLocalPath(u"relative/path"), std::invalid_argument);
}

TEST(CanonicalAbsoluteIRITest, ResolvesAndDropsDotSegmentsAndRepeatedSlashes) {
  struct Case {
    const char16_t* base;
    const char16_t* relative;
    const char16_t* canonical;
  };
  // The base's last segment counts as a folder: "/a/b" with "../c" is joined to "/a/b/../c", where
  // ".." removes only "b" and leaves "/a/c". In the row before it, ".." at the root has nothing to
  // remove.
  const Case cases[] = {
      {u"file:///opt/korven", u"", u"file:///opt/korven"},
      {u"file:///opt//korven/./bin/", u"", u"file:///opt/korven/bin"},
      {u"file:///opt/korven", u"toolbox/../bin", u"file:///opt/korven/bin"},
      {u"file:///", u"../..", u"file:///"},
      {u"https://host/a/b", u"../c", u"https://host/a/c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanonicalAbsoluteIRI(AbsoluteIRI(c.base), c.relative).toString(), c.canonical);
  }
}

class LocalStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root / "folder");
    support::testing::writeText(m_root / "file.txt", "x");
  }
  AbsoluteIRI iri(const std::string& name) const { return AbsoluteIRI::fromLocalPath(u16((m_root / name).string())); }

  // Must stay declared before m_root, whose initialiser reads its path; members are initialised in
  // declaration order.
  support::testing::ScratchFolder m_scratch{"qvflstoragevfs-"};
  const std::filesystem::path m_root = m_scratch.path();
};

TEST_F(LocalStorageTest, FilesAndFoldersExistOnlyAsTheirOwnKind) {
  EXPECT_TRUE(File(iri("file.txt"), {}).fileExists());
  EXPECT_FALSE(File(iri("folder"), {}).fileExists());
  EXPECT_FALSE(File(iri("missing"), {}).fileExists());
  // Here a regular file stands where a folder is needed; this counts as absence, not as an error.
  EXPECT_FALSE(File(iri("file.txt/below"), {}).fileExists());
  EXPECT_TRUE(Folder(iri("folder"), {}).folderExists());
  EXPECT_FALSE(Folder(iri("file.txt"), {}).folderExists());
  EXPECT_FALSE(Folder(iri("missing"), {}).folderExists());
}

// Returns the error number of a failed look-up, or nullopt when nothing was thrown, so a missing
// exception shows up as a mismatch in the caller's comparison. It also checks that the exception
// carries the file's own location.
std::optional<int> errorOf(const File& file) {
  try {
    file.fileExists();
  } catch (const Exception& e) {
    EXPECT_EQ(e.getLocation(), file.getLocation());
    return e.getErrorCode();
  }
  return std::nullopt;
}

TEST_F(LocalStorageTest, UnresolvableOrRefusedLookUpsAreErrorsOfTheirLocation) {
  EXPECT_EQ(errorOf(File(AbsoluteIRI(u"https://host/file.txt"), {})), INVALID_LOCATION);
  // The scheme is right, but the authority "host" makes it unresolvable locally.
  EXPECT_EQ(errorOf(File(AbsoluteIRI(u"file://host/file.txt"), {})), INVALID_LOCATION);
  if (::geteuid() != 0) {  // permissions do not stop root
    // The folder loses its permissions rather than the file, because looking up a name needs
    // search permission on the folder that holds it. iri() still works afterwards, as it only
    // builds text.
    std::filesystem::permissions(m_root, std::filesystem::perms::none);
    EXPECT_EQ(errorOf(File(iri("file.txt"), {})), PERMISSION_DENIED);
  }
}

}  // namespace
}  // namespace foundation::storage::vfs
