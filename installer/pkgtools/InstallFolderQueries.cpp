/*
 * Answers questions about an installation or archive folder from what is on disk: whether it can
 * serve as an archive root, and which release and status it holds. The release and status queries
 * prefer the release file and turn to the manifest only when the release file does not exist. The
 * archive root checks share hasArchivesFolder, and the stricter one also needs release
 * information. Nothing is cached, so every call looks at the disk again and a folder that changes
 * between calls can give different answers.
 */
#include "installer/pkgtools/InstallFolderQueries.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "installer/file_manifest/FileManifest.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/pkgtools/Exception.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvrelease_info/ReleaseInfo.h"
#include "support/BoundedFileRead.h"

namespace install::kpm {
namespace {

using fl::filesystem::file_status;
using fl::filesystem::upath;

constexpr char16_t kArchivesFolderName[] = u"archives";
constexpr char16_t kReleaseFileName[] = u"VersionInfo.xml";
// Compared exactly with the checksum that was read; a release file giving this text parses but
// does not count as valid.
constexpr char kMissingChecksumMarker[] = "<undefined>";

bool isDirectory(const file_status& status) {
  // Masking leaves just the file-type bits, so other bits in the value cannot make the comparison
  // fail.
  return (status.type() & file_status::file_type_mask) == file_status::directory_file;
}

bool isRegularFile(const file_status& status) {
  return (status.type() & file_status::file_type_mask) == file_status::regular_file;
}

// The two files of an installation folder, joined as plain text.
struct InstallFiles {
  // For the folder "/opt/q" the two texts are "/opt/q/" followed by each file name. Building them
  // touches no disk, so callers must check existence themselves.
  explicit InstallFiles(const upath& folder)
      : releaseFile(folder.string() + u"/" + kReleaseFileName),
        manifestFile(folder.string() + u"/" + install::file_manifest::kFileManifestFileName) {}

  std::u16string releaseFile;
  std::u16string manifestFile;
};

foundation::release_info::ReleaseInfo readReleaseFile(const std::u16string& file) {
  // Far above any real release file; a file that cannot be read whole is handed on as a failed stream, which the
  // reader reports.
  constexpr std::uint64_t kMaxReleaseFileBytes = 1 << 20;
  // The limit 1 << 20 is 1,048,576 bytes.
  const support::BoundedRead read = support::readFileBounded(fl::i18n::ustring_to_utf8(file), kMaxReleaseFileBytes);
  std::istringstream in(read.content);
  // Without the failbit, partial or empty content would be parsed as if it were the whole file.
  if (!read.ok()) {
    in.setstate(std::ios_base::failbit);
  }
  return foundation::release_info::ReleaseInfo(in);
}

install::file_manifest::FileManifest readManifest(const upath& folder) {
  // Takes the folder, not the manifest's path. Both callers check that the manifest exists before
  // they come here.
  return install::file_manifest::FileManifestProvider().getFileManifest(folder.string());
}

// The release information library counts 2 as a release and 0 as development.
ReleaseStatus statusFromReleaseInfoCode(int code) {
  switch (code) {
    case 1:
      return ReleaseStatus::Prerelease;
    case 0:
      return ReleaseStatus::Development;
    // Covers 2 and every other code, so an unknown value such as 7 also reads as a release.
    default:
      return ReleaseStatus::Release;
  }
}

ReleaseStatus statusFromManifest(install::file_manifest::Status status) {
  switch (status) {
    case install::file_manifest::Status::Prerelease:
      return ReleaseStatus::Prerelease;
    case install::file_manifest::Status::Development:
      return ReleaseStatus::Development;
    default:
      return ReleaseStatus::Release;
  }
}

// Year and suffix of a whole release family text: R or r, a year 1000 to 9999, then one of a, A, b, B.
std::optional<std::pair<int, ReleaseSuffix>> matchReleaseFamily(const std::string& family) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The size test must stay first, because the indexes up to 5 rely on it. "R2024a" passes;
  // "R2024" has five characters and fails, and "R0999a" fails because its year starts with 0.
  if (family.size() != 6 || (family[0] != 'R' && family[0] != 'r') || family[1] < '1' || family[1] > '9' ||
      !isDigit(family[2]) || !isDigit(family[3]) || !isDigit(family[4])) {
    return std::nullopt;
  }
  const char letter = family[5];
  if (letter != 'a' && letter != 'A' && letter != 'b' && letter != 'B') {
    return std::nullopt;
  }
  // The four characters are known to be digits, so stoi cannot throw here. "r2023B" gives 2023 and
  // suffix b.
  return std::pair{std::stoi(family.substr(1, 4)),
                   letter == 'a' || letter == 'A' ? ReleaseSuffix::a : ReleaseSuffix::b};
}

}  // namespace

bool hasArchivesFolder(const upath& folder) {
  const upath archives = folder / kArchivesFolderName;
  return fl::filesystem::exists(archives) && isDirectory(fl::filesystem::status(archives));
}

bool isExistingCalderwynArchiveRoot(const upath& folder) {
  // A missing folder or a plain file is an ordinary "no" here, whereas isCalderwynArchiveRoot
  // throws for both.
  if (!fl::filesystem::exists(folder) || !isDirectory(fl::filesystem::status(folder))) {
    return false;
  }
  return hasArchivesFolder(folder);
}

bool isVersionXMLValid(const upath& file) {
  if (!fl::filesystem::exists(file) || !isRegularFile(fl::filesystem::status(file))) {
    return false;
  }
  try {
    return readReleaseFile(file.string()).getChecksum() != kMissingChecksumMarker;
  } catch (...) {
    // Whatever the release information library throws, the answer is that the file is not usable.
    return false;
  }
}

bool isCalderwynArchiveRoot(const upath& folder) {
  // The order of the checks decides which error is reported: existence first, then the folder
  // type, then the permission, since the later two mean little for a path that is not there.
  if (!fl::filesystem::exists(folder)) {
    throw Exception(ErrorCode::MissingArchivesPath);
  }
  const file_status status = fl::filesystem::status(folder);
  if (!isDirectory(status)) {
    throw Exception(ErrorCode::InvalidArchivesPath);
  }
  if ((status.permissions() & file_status::owner_read) == 0) {
    throw Exception(ErrorCode::ArchivesPathNotReadable);
  }
  const upath releaseFile = folder / kReleaseFileName;
  const upath manifestFile = folder / install::file_manifest::kFileManifestFileName;
  // A manifest counts by existing, without being opened, and is looked for only when the release
  // file is not usable. Lacking both gives false, not an exception.
  if (!isVersionXMLValid(releaseFile) && !fl::filesystem::exists(manifestFile)) {
    return false;
  }
  return hasArchivesFolder(folder);
}

std::optional<ReleaseStatus> getStatusOfInstall(const upath& folder) {
  const InstallFiles files(folder);
  // Existence, not validity, picks the source: a release file that cannot be read passes its
  // failure on even when a manifest lies beside it.
  if (fl::filesystem::exists(files.releaseFile)) {
    return statusFromReleaseInfoCode(readReleaseFile(files.releaseFile).getReleaseStatus());
  }
  if (fl::filesystem::exists(files.manifestFile)) {
    return statusFromManifest(readManifest(folder).status);
  }
  return std::nullopt;
}

std::optional<KORVENRelease> getReleaseOfInstall(const upath& folder) {
  const InstallFiles files(folder);
  if (fl::filesystem::exists(files.releaseFile)) {
    const foundation::release_info::ReleaseInfo info = readReleaseFile(files.releaseFile);
    const auto family = matchReleaseFamily(info.getReleaseFamily());
    // An unmatched family ends the search; the manifest is not consulted as a second opinion.
    if (!family) {
      return std::nullopt;
    }
    return KORVENRelease(family->first, family->second, info.getUpdateLevel());
  }
  if (fl::filesystem::exists(files.manifestFile)) {
    const install::file_manifest::FileManifest manifest = readManifest(folder);
    // Any suffix other than a becomes b. Year and update level are taken from the manifest as they
    // stand, without the checks of matchReleaseFamily.
    const ReleaseSuffix suffix =
        manifest.suffix == install::file_manifest::Suffix::a ? ReleaseSuffix::a : ReleaseSuffix::b;
    return KORVENRelease(manifest.year, suffix, manifest.updateLevel);
  }
  return std::nullopt;
}

}  // namespace install::kpm
