/*
 * Tests the queries that decide whether a folder is an archive root and which release and status
 * an install folder holds. The cases build real layouts in scratch folders, writing
 * VersionInfo.xml as text and FileManifest.xml mostly through the manifest generator, and then
 * compare the answers for the converted path. Plain answers come from tables, while failures are
 * checked as a caught error code or as the type thrown. Where both files are present,
 * VersionInfo.xml decides, even when its content is unusable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestGenerator.h"
#include "installer/pkgtools/Exception.h"
#include "installer/pkgtools/InstallFolderQueries.h"
#include "qvrelease_info/ReleaseInfo.h"
#include "support/testing/ScratchFolder.h"

namespace install::kpm {
namespace {

namespace stdfs = std::filesystem;
using fl::filesystem::upath;
using install::file_manifest::FileManifest;

upath asPath(const stdfs::path& path) { return upath(path.u16string()); }

using ::support::testing::readText;
using ::support::testing::ScratchFolder;
using ::support::testing::writeText;

// A VersionInfo.xml text; an absent checksum or update level leaves out its element.
std::string versionInfo(const std::string& family, int statusCode, std::optional<int> updateLevel,
                        std::optional<std::string> checksum) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KORVENVersionInfo>\n  <release>" + family +
                     "</release>\n  <release_status>" + std::to_string(statusCode) + "</release_status>\n";
  // The optional is tested and not the number in it, so an update level of 0 still writes its
  // element. In the same way an empty checksum string writes an empty element.
  if (updateLevel) text += "  <update_level>" + std::to_string(*updateLevel) + "</update_level>\n";
  if (checksum) text += "  <checksum>" + *checksum + "</checksum>\n";
  return text + "</KORVENVersionInfo>\n";
}

// Describes R2024a at update 3 with status code 2, which the queries report as KORVENRelease(2024,
// a, 3) and Release.
const std::string kValidVersionInfo = versionInfo("R2024a", 2, 3, "1234");

// The generator receives the folder and not a file name; the tests below find its output there as
// FileManifest.xml.
void writeManifest(const stdfs::path& folder, const FileManifest& manifest) {
  install::file_manifest::FileManifestGenerator().generate(manifest, folder.u16string());
}

// Differs from kValidVersionInfo in year, suffix, status and update level, so an answer shows
// which of the two files it was read from.
const FileManifest kManifest{
    2023, install::file_manifest::Suffix::b, install::file_manifest::Status::Prerelease, 0, {}, {}, {}};

// An empty result means only that the call returned, whether with true or false. Exceptions of
// other types are not caught here and fail the test that called it.
std::optional<ErrorCode> archiveRootError(const upath& folder) {
  try {
    isCalderwynArchiveRoot(folder);
    return std::nullopt;
  } catch (const Exception& e) {
    return e.getErrorCode();
  }
}

// One folder layout and what the three archive-root tests say of it.
struct ArchiveRootCase {
  const char* name;
  void (*make)(const stdfs::path& folder);  // builds `folder` (which does not exist yet)
  bool hasArchives;
  bool existingRoot;
  std::optional<bool> root;  // empty when isCalderwynArchiveRoot throws
  // Set in exactly those rows where root is empty.
  std::optional<ErrorCode> rootError;
};

// Without archivesDirectory the name "archives" still exists, but as an empty regular file, which
// must not count as an archives folder.
void makeFolderWith(const stdfs::path& folder, bool archivesDirectory) {
  stdfs::create_directory(folder);
  if (archivesDirectory) {
    stdfs::create_directory(folder / "archives");
  } else {
    writeText(folder / "archives", "");
  }
}

// existingRoot equals hasArchives in every row, even where isCalderwynArchiveRoot throws. A true
// root needs more than the archives folder: either a FileManifest.xml, which only has to exist, or
// a VersionInfo.xml that includes a checksum. A missing path and a regular file raise different
// codes, whereas an existing folder without archives is simply false.
const ArchiveRootCase kArchiveRootCases[] = {
    {"missing", [](const stdfs::path&) {}, false, false, std::nullopt, ErrorCode::MissingArchivesPath},
    {"regular file", [](const stdfs::path& f) { writeText(f, "x"); }, false, false, std::nullopt,
     ErrorCode::InvalidArchivesPath},
    {"empty folder", [](const stdfs::path& f) { stdfs::create_directory(f); }, false, false, false, std::nullopt},
    {"archives is a file",
     [](const stdfs::path& f) {
       makeFolderWith(f, false);
       // Both release files are present and usable, so the false answers can only be due to
       // archives not being a directory.
       writeManifest(f, kManifest);
       writeText(f / "VersionInfo.xml", kValidVersionInfo);
     },
     false, false, false, std::nullopt},
    {"archives without release information", [](const stdfs::path& f) { makeFolderWith(f, true); }, true, true, false,
     std::nullopt},
    {"corrupt manifest is only tested for existence",
     [](const stdfs::path& f) {
       makeFolderWith(f, true);
       writeText(f / "FileManifest.xml", "");
     },
     true, true, true, std::nullopt},
    {"valid VersionInfo.xml",
     [](const stdfs::path& f) {
       makeFolderWith(f, true);
       writeText(f / "VersionInfo.xml", kValidVersionInfo);
     },
     true, true, true, std::nullopt},
    {"VersionInfo.xml without checksum",
     [](const stdfs::path& f) {
       makeFolderWith(f, true);
       writeText(f / "VersionInfo.xml", versionInfo("R2024a", 2, 3, std::nullopt));
     },
     true, true, false, std::nullopt},
    {"owner-read bit clear",
     [](const stdfs::path& f) {
       makeFolderWith(f, true);
       writeText(f / "VersionInfo.xml", kValidVersionInfo);
       // Only the owner's read bit is cleared. The owner keeps write and search rights, so the
       // archives child can still be reached and hasArchives stays true while the full root test
       // throws.
       stdfs::permissions(f, stdfs::perms::owner_write | stdfs::perms::owner_exec | stdfs::perms::group_all |
                                 stdfs::perms::others_all);
     },
     true, true, std::nullopt, ErrorCode::ArchivesPathNotReadable},
};

TEST(InstallFolderQueries, ArchiveRootsAreRecognised) {
  for (const ArchiveRootCase& c : kArchiveRootCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder temp;
    // The path is a child of the scratch folder and is not created here, so that a row can leave
    // it missing or make it a regular file.
    const stdfs::path folder = temp.path() / "root";
    c.make(folder);
    EXPECT_EQ(hasArchivesFolder(asPath(folder)), c.hasArchives);
    EXPECT_EQ(isExistingCalderwynArchiveRoot(asPath(folder)), c.existingRoot);
    EXPECT_EQ(archiveRootError(asPath(folder)), c.rootError);
    // The throwing rows stop at the error code check above, because a direct call would let the
    // exception out of the loop and skip the remaining rows.
    if (c.root) {
      EXPECT_EQ(isCalderwynArchiveRoot(asPath(folder)), *c.root);
    }
  }
}

TEST(InstallFolderQueries, VersionXmlIsValidOnlyWhenReadableWithAChecksum) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // empty: a folder of that name
    bool valid;
  };
  // An empty checksum element is enough for a valid file while an absent one is not, so it is the
  // element's presence that separates these two rows.
  const Case cases[] = {
      {"checksum", kValidVersionInfo, true},
      {"empty checksum", versionInfo("R2024a", 2, 3, ""), true},
      {"checksum marker", versionInfo("R2024a", 2, 3, "<undefined>"), false},
      {"no checksum", versionInfo("R2024a", 2, 3, std::nullopt), false},
      {"not XML", std::string("R2024a"), false},
      {"no release", std::string("<KORVENVersionInfo><release_status>2</release_status></KORVENVersionInfo>"), false},
      {"directory", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder temp;
    const stdfs::path file = temp.path() / "VersionInfo.xml";
    if (c.text) {
      writeText(file, *c.text);
    } else {
      // The name exists but is not a file that can be parsed; the query must answer false and not
      // throw.
      stdfs::create_directory(file);
    }
    EXPECT_EQ(isVersionXMLValid(asPath(file)), c.valid);
  }
  // Nothing is written to this folder, which covers the case of no VersionInfo.xml at all.
  ScratchFolder temp;
  EXPECT_FALSE(isVersionXMLValid(asPath(temp.path() / "VersionInfo.xml")));
}

TEST(InstallFolderQueries, ReleaseInformationComesFromVersionInfoBeforeTheManifest) {
  struct Case {
    const char* name;
    std::optional<std::string> versionInfoText;
    bool withManifest;
    // From VersionInfo.xml, code 0 gives Development and 1 gives Prerelease, while 2, 7 and -1 all
    // give Release.
    std::optional<ReleaseStatus> status;
    // Letter case in the release text does not matter: "r2024A" yields 2024 with suffix a. An
    // absent update level counts as 0, as the "status 0" row shows.
    std::optional<KORVENRelease> release;
  };
  const KORVENRelease fromManifest(2023, ReleaseSuffix::b, 0);
  // In the last five rows the release text is refused, so the release is empty although the status
  // is still read from the same file. A valid R2023b manifest lies beside it in each of them and
  // must not be used as a fallback.
  const Case cases[] = {
      {"neither file", std::nullopt, false, std::nullopt, std::nullopt},
      {"manifest only", std::nullopt, true, ReleaseStatus::Prerelease, fromManifest},
      {"both files", versionInfo("R2024a", 2, 3, "c"), true, ReleaseStatus::Release,
       KORVENRelease(2024, ReleaseSuffix::a, 3)},
      {"status 1", versionInfo("r2024A", 1, 0, std::nullopt), false, ReleaseStatus::Prerelease,
       KORVENRelease(2024, ReleaseSuffix::a, 0)},
      {"status 0", versionInfo("R2024B", 0, std::nullopt, "c"), false, ReleaseStatus::Development,
       KORVENRelease(2024, ReleaseSuffix::b, 0)},
      {"status 7", versionInfo("R9999b", 7, 12, "c"), false, ReleaseStatus::Release,
       KORVENRelease(9999, ReleaseSuffix::b, 12)},
      {"status -1", versionInfo("R1000a", -1, 1, "c"), false, ReleaseStatus::Release,
       KORVENRelease(1000, ReleaseSuffix::a, 1)},
      {"year below 1000", versionInfo("R0999a", 2, 1, "c"), true, ReleaseStatus::Release, std::nullopt},
      {"no R", versionInfo("2024a", 2, 1, "c"), true, ReleaseStatus::Release, std::nullopt},
      {"letter c", versionInfo("R2024c", 2, 1, "c"), true, ReleaseStatus::Release, std::nullopt},
      {"trailing blank", versionInfo("R2024a ", 2, 1, "c"), true, ReleaseStatus::Release, std::nullopt},
      {"update tag", versionInfo("R2024aU3", 2, 1, "c"), true, ReleaseStatus::Release, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder temp;
    if (c.versionInfoText) writeText(temp.path() / "VersionInfo.xml", *c.versionInfoText);
    if (c.withManifest) writeManifest(temp.path(), kManifest);
    EXPECT_EQ(getStatusOfInstall(asPath(temp.path())), c.status);
    EXPECT_EQ(getReleaseOfInstall(asPath(temp.path())), c.release);
  }
}

TEST(InstallFolderQueries, ManifestStatusAndSuffixMapOneToOne) {
  using install::file_manifest::Status;
  using install::file_manifest::Suffix;
  const struct {
    Status status;
    Suffix suffix;
    ReleaseStatus expectedStatus;
    ReleaseSuffix expectedSuffix;
  } cases[] = {{Status::Release, Suffix::a, ReleaseStatus::Release, ReleaseSuffix::a},
               {Status::Prerelease, Suffix::b, ReleaseStatus::Prerelease, ReleaseSuffix::b},
               {Status::Development, Suffix::a, ReleaseStatus::Development, ReleaseSuffix::a}};
  for (const auto& c : cases) {
    ScratchFolder temp;
    // The manifest is the only file in the folder, so both answers have passed through
    // FileManifest.xml and through the conversion from the manifest's enums to the queries' own.
    writeManifest(temp.path(), FileManifest{2025, c.suffix, c.status, 4, {}, {}, {}});
    EXPECT_EQ(getStatusOfInstall(asPath(temp.path())), c.expectedStatus);
    EXPECT_EQ(getReleaseOfInstall(asPath(temp.path())), KORVENRelease(2025, c.expectedSuffix, 4));
  }
}

TEST(InstallFolderQueries, AFolderTextWithATrailingSeparatorFindsItsFiles) {
  ScratchFolder temp;
  writeText(temp.path() / "VersionInfo.xml", kValidVersionInfo);
  const upath folder(temp.path().u16string() + u"/", false);
  EXPECT_EQ(getStatusOfInstall(folder), ReleaseStatus::Release);
  EXPECT_EQ(getReleaseOfInstall(folder), KORVENRelease(2024, ReleaseSuffix::a, 3));
}

TEST(InstallFolderQueries, UnreadableReleaseFilesPassTheirFailureOn) {
  ScratchFolder broken;
  // The root element is never closed, so parsing fails. The valid manifest written next to it must
  // not hide that failure.
  writeText(broken.path() / "VersionInfo.xml", "<KORVENVersionInfo>");
  writeManifest(broken.path(), kManifest);
  EXPECT_THROW(getStatusOfInstall(asPath(broken.path())), foundation::release_info::ReleaseInfoException);
  EXPECT_THROW(getReleaseOfInstall(asPath(broken.path())), foundation::release_info::ReleaseInfoException);

  // A FIFO without a writer is refused at once rather than waited on.
  ScratchFolder fifo;
  // The mode gives the owner read and write access, so the refusal is not a matter of missing
  // rights.
  ASSERT_EQ(::mkfifo((fifo.path() / "VersionInfo.xml").c_str(), 0600), 0);
  EXPECT_THROW(getStatusOfInstall(asPath(fifo.path())), foundation::release_info::ReleaseInfoException);

  ScratchFolder edited;
  writeManifest(edited.path(), kManifest);
  std::string text = readText(edited.path() / "FileManifest.xml");
  // The generated text must contain "R2023b", since replace throws std::out_of_range when find
  // returns npos. Only one digit changes and the length stays the same, so the file remains
  // well-formed XML and fails just because its content no longer matches its checksum.
  text.replace(text.find("R2023b"), 6, "R2024b");
  writeText(edited.path() / "FileManifest.xml", text);
  EXPECT_THROW(getStatusOfInstall(asPath(edited.path())),
               install::file_manifest::FileManifestChecksumMismatchException);
  EXPECT_THROW(getReleaseOfInstall(asPath(edited.path())),
               install::file_manifest::FileManifestChecksumMismatchException);

  // Replaces the altered manifest in the same folder. Text that is not XML has to surface as a
  // parse failure and not as a checksum mismatch.
  writeText(edited.path() / "FileManifest.xml", "not xml");
  EXPECT_THROW(getReleaseOfInstall(asPath(edited.path())), install::file_manifest::FileManifestParseException);
}

}  // namespace
}  // namespace install::kpm
