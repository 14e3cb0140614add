#pragma once

#include "installer/repo/fetch/repofetch_export.h"

#include <memory>
#include <string>

#include "installer/file_manifest/FileManifest.h"
#include "qvinstall_downloader/Downloader.h"

namespace install::repository_adapter {

/// Downloads the `FileManifest.xml` of a custom product repository with a bearer token, reads it,
/// and checks it against the release, status and update level the installer asked for.
///
/// Download failures leave as the exceptions of RepoAdapterException.h; manifest read failures as
/// the manifest exceptions. The steps call one another through the virtual operations, so a derived
/// class can replace one. Holds no state: separate fetches may run on separate threads.
class REPOFETCH_EXPORT FileManifestRepoUtil {
 public:
  virtual ~FileManifestRepoUtil() = default;

  /// The manifest URL: the repository URL without a trailing "archives/", then "FileManifest.xml"
  /// appended directly.
  virtual std::string buildFileManifestUrl(const std::u16string& repoUrl) const;

  /// Runs `download` and turns its failures into repository-adapter exceptions; a URL in their
  /// texts is shown without userinfo and query.
  virtual void downloadFileManifestWithErrorHandling(const std::string& url, const std::u16string& destination,
                                                     const std::u16string& accessToken,
                                                     const std::u16string& extraFirst,
                                                     const std::u16string& extraSecond);

  /// The record of the manifest in `folder`, read and verified by the manifest reader.
  virtual install::file_manifest::FileManifest parseFileManifest(const std::u16string& folder) const;

  /// Downloads `url` into `destination`, with "Authorization: Bearer <token>" when a token is given
  /// and the pair (extraFirst, extraSecond) as proxy credentials when both are given; cancels when
  /// the installer's interrupt flag is set. A token goes only over https or to a loopback address
  /// (else a std::runtime_error naming scheme and host); a body above 64 MiB fails as a failed
  /// request, and one slower than 1 KiB/s over the downloader's stall period as a time-out.
  virtual void download(const std::string& url, const std::u16string& destination, const std::u16string& accessToken,
                        const std::u16string& extraFirst, const std::u16string& extraSecond) const;

  /// Removes the folder and everything in it; never throws (a failure is logged).
  virtual void cleanupTempDir(const std::u16string& folder) const;

  /// A downloader of `url` into `destination`, for one download.
  std::unique_ptr<install::downloader::Downloader> createDownloader(const std::string& url,
                                                                    const std::u16string& destination) const;

  /// Downloads the repository's manifest into a fresh private temporary folder (mode 0700) and
  /// returns its record; the folder is removed afterwards, also when the download or the read fails.
  install::file_manifest::FileManifest fetchFromRepository(const std::u16string& repoUrl,
                                                           const std::u16string& accessToken,
                                                           const std::u16string& extraFirst,
                                                           const std::u16string& extraSecond);

  /// Throws on the first of release, status and update level (skipped when -1) that differs from
  /// the requested one; all comparisons are exact.
  void validateReleaseMetadata(const install::file_manifest::FileManifest& manifest,
                               const std::string& requestedRelease, const std::string& requestedStatus,
                               int requestedUpdateLevel) const;
};

}  // namespace install::repository_adapter
