/*
 * Drives the manifest writer inside a throwaway folder tree and compares the files, exceptions and
 * log records it leaves with fixed expectations. A write goes through two stages: the text is
 * first put in a temporary folder with PLACEHOLDER where the checksum belongs, then the finished
 * text is written to the destination and the temporary folder removed. The primary error message
 * tells which stage failed. Because the fixture points TMPDIR into the test's own folder, counting
 * entries there shows whether a success or a failure left anything behind.
 */
#include <gtest/gtest.h>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestGenerator.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/file_manifest/tests/ManifestTestSupport.h"
#include "qvfoundation_log/diagnostic_logger.h"
#include "qvi18n/i18n.h"
#include "support/testing/SafeWriteCases.h"

namespace {

using namespace install::file_manifest;
using namespace manifest_test;

using GeneratorTest = ManifestFolderTest;

// PLACEHOLDER is 11 characters long, so exactly that word gives way to the decimal digits. A text
// without it makes find return npos, and replace then throws std::out_of_range.
std::string withChecksum(const std::string& text, std::uint32_t checksum) {
  std::string out = text;
  out.replace(out.find("PLACEHOLDER"), 11, std::to_string(checksum));
  return out;
}

// Neither out nor nested exists beforehand, so the writer has to create the whole destination
// path. The entry count of 1 proves that no helper file stays beside the manifest.
TEST_F(GeneratorTest, WritesTheKnownBytesAndChecksum) {
  FileManifestGenerator().generate(fullRecord(), folder("out/nested"));
  EXPECT_EQ(readText(manifestPath("out/nested")), withChecksum(kFullRecordText, kFullRecordChecksum));
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out/nested"), {}), 1);
  EXPECT_EQ(temporaryFolderCount(), 0u);
}

TEST(GeneratorWriteFile, SurvivesEveryTargetKind) {
  // Turns the writer's exception into a true or false result. Other exception types are not
  // caught, so they surface as errors rather than count as a refused write.
  support::testing::expectSafeWrites([](const stdfs::path& target, const std::string& content) {
    try {
      FileManifestGenerator().writeFile(content, fl::i18n::utf8_to_ustring(target.string()));
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  });
}

TEST_F(GeneratorTest, TemporaryFoldersArePrivateAndNeverShared) {
  const FileManifestGenerator generator;
  const std::u16string first = generator.getTempDir();
  const std::u16string second = generator.getTempDir();
  // Both folders exist at this moment, because cleanup comes later in the loop; a generator that
  // reused one name would show up here.
  EXPECT_NE(first, second);
  for (const std::u16string& folder : {first, second}) {
    const stdfs::path path(std::string(folder.begin(), folder.end()));
    EXPECT_EQ(path.parent_path(), m_root / "tmp");
    EXPECT_TRUE(stdfs::is_empty(path));
    // Masking with perms::all keeps the nine read, write and execute bits and drops the set-ID and
    // sticky bits, so the comparison is with mode 0700.
    EXPECT_EQ(stdfs::status(path).permissions() & stdfs::perms::all, stdfs::perms::owner_all);
    generator.cleanupTempDir(folder);
  }
  EXPECT_EQ(temporaryFolderCount(), 0u);
}

TEST_F(GeneratorTest, MissingTemporaryParentIsAGenerateFailure) {
  ::setenv("TMPDIR", (m_root / "no such folder").c_str(), 1);
  try {
    FileManifestGenerator().generate(fullRecord(), folder("out"));
    FAIL() << "expected FileManifestGenerateException";
  } catch (const FileManifestGenerateException& error) {
    EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to generate temporary FileManifest.xml");
    EXPECT_FALSE(error.getSecondaryErrorMessage().empty());
  }
  EXPECT_FALSE(stdfs::exists(m_root / "out"));
}

TEST_F(GeneratorTest, EmptyListsAreLeftOut) {
  const FileManifest record{2023, Suffix::a, Status::Release, 0, {}, {}, {}};
  FileManifestGenerator().generate(record, folder("out"));
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<file_manifest>\n"
      "  <release>R2023a</release>\n"
      "  <status>Release</status>\n"
      "  <update_level>0</update_level>\n"
      "  <checksum>3909276206</checksum>\n"  // zlib.crc32 of this text with PLACEHOLDER
      "</file_manifest>\n";
  EXPECT_EQ(readText(manifestPath("out")), expected);
}

TEST_F(GeneratorTest, TemporaryFileHoldsThePlaceholder) {
  const FileManifestGenerator generator;
  // The returned path is the folder, not the file in it, and the caller has to hand that folder to
  // cleanupTempDir.
  const std::u16string temp = generator.generateTempFile(fullRecord());
  EXPECT_EQ(temporaryFolderCount(), 1u);
  const std::string tempText = readText(std::string(temp.begin(), temp.end()) + "/FileManifest.xml");
  EXPECT_EQ(tempText, kFullRecordText);
  generator.cleanupTempDir(temp);
  EXPECT_EQ(temporaryFolderCount(), 0u);
  generator.cleanupTempDir(temp);  // a missing folder is no failure
}

TEST_F(GeneratorTest, RewritingReplacesTheFileAndTrailingSlashIsHarmless) {
  FileManifestGenerator().generate(fullRecord(), folder("out"));
  FileManifest second = fullRecord();
  second.updateLevel = 7;
  FileManifestGenerator().generate(second, folder("out") + u"/");
  expectSameRecord(FileManifestProvider().getFileManifest(folder("out")), second);
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out"), {}), 1);
}

TEST_F(GeneratorTest, UnwritableDestinationLeavesNothingBehind) {
  // A regular file stands where a parent folder is needed, so creating blocker/out fails even for
  // root, unlike a refusal by permissions.
  writeText((m_root / "blocker").string(), "a file where a folder should be");
  foundation::log::RecordCapture capture;
  try {
    FileManifestGenerator().generate(fullRecord(), folder("blocker/out"));
    FAIL() << "expected FileManifestGenerateException";
  } catch (const FileManifestGenerateException& error) {
    EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to generate FileManifest.xml");
    EXPECT_NE(error.getSecondaryErrorMessage().find("blocker/out"), std::string::npos);
    EXPECT_EQ(error.getErrorCode(), "");
    EXPECT_EQ(error.getLocation(), "");
  }
  EXPECT_EQ(temporaryFolderCount(), 0u);
  EXPECT_FALSE(stdfs::exists(m_root / "blocker/out"));
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].channel, "install::file_manifest");
  EXPECT_EQ(records[0].severity, 512u);
  EXPECT_EQ(records[0].message.rfind("Failed to generate FileManifest.xml due to: ", 0), 0u);
}

TEST_F(GeneratorTest, ReadOnlyDestinationKeepsTheOldFile) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "permissions are not enforced for root";
  }
  FileManifestGenerator().generate(fullRecord(), folder("out"));
  const std::string before = readText(manifestPath("out"));
  // The folder may be listed and entered but takes no new entry. Writing into the existing file
  // directly would still succeed, so the expected failure shows that the writer needs a fresh file
  // in the folder.
  stdfs::permissions(m_root / "out", stdfs::perms::owner_read | stdfs::perms::owner_exec);
  FileManifest second = fullRecord();
  second.updateLevel = 9;
  try {
    FileManifestGenerator().generate(second, folder("out"));
    FAIL() << "expected FileManifestGenerateException";
  } catch (const FileManifestGenerateException& error) {
    EXPECT_EQ(error.getSecondaryErrorMessage(), "Cannot open file: " + manifestPath("out"));
  }
  // Write permission has to come back before the folder's contents can be deleted with the scratch
  // folder.
  stdfs::permissions(m_root / "out", stdfs::perms::owner_all);
  EXPECT_EQ(readText(manifestPath("out")), before);
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out"), {}), 1);
  EXPECT_EQ(temporaryFolderCount(), 0u);
}

TEST_F(GeneratorTest, ValuesOutsideTheTablesAreRefused) {
  FileManifest record = fullRecord();
  // The status is turned into text while the temporary file is built, so 7 is refused in the first
  // stage, with the destination still absent.
  record.status = static_cast<Status>(7);
  try {
    FileManifestGenerator().generate(record, folder("out"));
    FAIL() << "expected FileManifestGenerateException";
  } catch (const FileManifestGenerateException& error) {
    EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to generate temporary FileManifest.xml");
    EXPECT_EQ(error.getSecondaryErrorMessage(), "Unknown status value: 7");
  }
  EXPECT_EQ(temporaryFolderCount(), 0u);
  EXPECT_FALSE(stdfs::exists(m_root / "out"));
}

// A derived class can replace one step; its failure in the final write removes the temporary folder.
TEST_F(GeneratorTest, FailingStepOfDerivedClassCleansUp) {
  struct FailingWriter : FileManifestGenerator {
    void writeFile(const std::string&, const std::u16string&) const override { throw std::runtime_error("disk full"); }
  };
  EXPECT_THROW(FailingWriter().generate(fullRecord(), folder("out")), FileManifestGenerateException);
  EXPECT_EQ(temporaryFolderCount(), 0u);
  EXPECT_FALSE(stdfs::exists(manifestPath("out")));
}

}  // namespace
