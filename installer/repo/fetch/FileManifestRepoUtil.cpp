#include "installer/repo/fetch/FileManifestRepoUtil.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/file_manifest/FileManifestTextTables.h"
#include "installer/repo/adapter_exceptions/RepoAdapterException.h"
#include "installer/repo/fetch/detail/BearerTokenTransport.h"
#include "qvflhttpclient_core/HttpHeaders.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvfoundation_log/diagnostic_logger.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "support/TemporaryFolder.h"
#include "support/UrlForMessages.h"

namespace install::repository_adapter {
namespace {

using install::file_manifest::FileManifest;

constexpr char kArchivesTail[] = "archives/";
constexpr char kAuthorizationHeader[] = "Authorization";
constexpr char kBearerScheme[] = "Bearer";

constexpr char kDownloadLocation[] = "Download FileManifest.xml in Custom Product Repository Adapter";
constexpr char kValidationLocation[] = "QFNClient call in Product Repository Adapter";

// A body above the reader's bound, or one that comes slower than the low speed over the downloader's stall period,
// is not a manifest worth waiting for.
constexpr install::downloader::TransferLimits kManifestTransferLimits{install::file_manifest::kMaxFileManifestBytes,
                                                                      1024};

constexpr char kLogChannel[] = "install::file_manifest::FileManifestRepoUtil";
constexpr foundation::log::severity_type kLogSeverity = 256;

const foundation::log::basic_diagnostic_logger<char> g_logger(kLogChannel);

}  // namespace

std::string FileManifestRepoUtil::buildFileManifestUrl(const std::u16string& repoUrl) const {
  std::string url = fl::i18n::ustring_to_utf8(repoUrl);
  const std::string_view tail = kArchivesTail;
  if (url.size() > 8 && url.ends_with(tail)) {
    url.erase(url.size() - tail.size());
  }
  return url + fl::i18n::ustring_to_utf8(install::file_manifest::kFileManifestFileName);
}

void FileManifestRepoUtil::downloadFileManifestWithErrorHandling(const std::string& url,
                                                                 const std::u16string& destination,
                                                                 const std::u16string& accessToken,
                                                                 const std::u16string& extraFirst,
                                                                 const std::u16string& extraSecond) {
  try {
    download(url, destination, accessToken, extraFirst, extraSecond);
  } catch (const install::downloader::DownloaderHttpRequestTimeoutException& error) {
    throw RepoAdapterProductInfoDownloadException("1813", "Timeout while downloading FileManifest.xml", error.what(),
                                                  kDownloadLocation);
  } catch (const install::downloader::DownloaderHttpRequestFailedException& error) {
    throw RepoAdapterProductInfoDownloadException("1814", "Failed to download FileManifest.xml", error.what(),
                                                  kDownloadLocation);
  } catch (const std::runtime_error& error) {
    const std::string_view text = error.what();
    if (text.find("Downloader: runtime error 401") != std::string_view::npos) {
      throw CustomRepoAdapterProductAuthErrorException("1819",
                                                       "Authentication error while downloading FileManifest.xml",
                                                       support::urlForMessages(url), kDownloadLocation);
    }
    if (text.find("Downloader: runtime error 404") != std::string_view::npos) {
      throw CustomRepoAdapterProductURLNotFoundErrorException("1820", "The specified URL was not found",
                                                              support::urlForMessages(url), kDownloadLocation);
    }
    throw RepoAdapterProductInfoDownloadException("1815", "Error downloading FileManifest.xml", std::string(text),
                                                  kDownloadLocation);
  }
}

FileManifest FileManifestRepoUtil::parseFileManifest(const std::u16string& folder) const {
  const install::file_manifest::FileManifestProvider provider;
  return provider.getFileManifest(folder);
}

void FileManifestRepoUtil::download(const std::string& url, const std::u16string& destination,
                                    const std::u16string& accessToken, const std::u16string& extraFirst,
                                    const std::u16string& extraSecond) const {
  if (!accessToken.empty()) {
    detail::requireBearerTokenTransport(url);
  }
  std::unique_ptr<install::downloader::Downloader> downloader = createDownloader(url, destination);
  downloader->setTransferLimits(kManifestTransferLimits);
  if (!accessToken.empty()) {
    const std::string value = std::string(kBearerScheme) + " " + fl::i18n::ustring_to_utf8(accessToken);
    const foundation::httpclient_core::HttpHeaders headers{{kAuthorizationHeader, value}};
    downloader->setHeaders(std::make_shared<foundation::httpclient_core::HttpHeaders>(headers));
  }
  if (!extraFirst.empty() && !extraSecond.empty()) {
    downloader->setProxyCredentials(fl::i18n::to_string(extraFirst), fl::i18n::to_string(extraSecond));
  }
  install::downloader::Downloader* running = downloader.get();
  downloader->setProgressCallback([running](long, long) {
    if (install::cpputil::interrupt::is_set()) {
      running->cancel();
    }
  });
  downloader->download();
}

std::unique_ptr<install::downloader::Downloader> FileManifestRepoUtil::createDownloader(
    const std::string& url, const std::u16string& destination) const {
  return std::make_unique<install::downloader::Downloader>(url, destination);
}

void FileManifestRepoUtil::cleanupTempDir(const std::u16string& folder) const {
  try {
    if (fl::filesystem::exists(folder)) {
      fl::filesystem::remove_all(folder);
    }
  } catch (const std::exception&) {
    g_logger.log(kLogSeverity, "Failed to clean up temporary directory: ", fl::i18n::ustring_to_utf8(folder));
  }
}

FileManifest FileManifestRepoUtil::fetchFromRepository(const std::u16string& repoUrl, const std::u16string& accessToken,
                                                       const std::u16string& extraFirst,
                                                       const std::u16string& extraSecond) {
  FileManifest result{};
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::error_code error;
  const std::filesystem::path created = support::createTemporaryFolder(parent, "FileManifest.", error);
  if (created.empty()) {
    throw std::runtime_error("Cannot create a temporary folder in " + parent.string() + ": " + error.message());
  }
  const std::u16string folder = fl::i18n::utf8_to_ustring(created.string());
  const std::u16string destination = folder + u"/" + install::file_manifest::kFileManifestFileName;
  try {
    const std::string url = buildFileManifestUrl(repoUrl);
    downloadFileManifestWithErrorHandling(url, destination, accessToken, extraFirst, extraSecond);
    if (fl::filesystem::exists(destination)) {
      result = parseFileManifest(folder);
    }
  } catch (...) {
    // The folder holds nothing the caller could use; do not leave it behind.
    cleanupTempDir(folder);
    throw;
  }
  cleanupTempDir(folder);
  return result;
}

void FileManifestRepoUtil::validateReleaseMetadata(const FileManifest& manifest, const std::string& requestedRelease,
                                                   const std::string& requestedStatus, int requestedUpdateLevel) const {
  const std::string release =
      "R" + std::to_string(manifest.year) + install::file_manifest::suffixTexts().left.at(manifest.suffix);
  if (release != requestedRelease) {
    throw CustomRepoAdapterReleaseMisMatchException("1816", "Release mismatch in Custom Repository Adapter", release,
                                                    kValidationLocation);
  }
  const std::string& status = install::file_manifest::statusTexts().left.at(manifest.status);
  if (status != requestedStatus) {
    throw CustomRepoAdapterReleaseStatusMisMatchException(
        "1817", "Release Status mismatch in Custom Repository Adapter", status, kValidationLocation);
  }
  if (requestedUpdateLevel != -1 && manifest.updateLevel != requestedUpdateLevel) {
    throw CustomRepoAdapterUpdateLevelMisMatchException("1818", "Update level mismatch in Custom Repository Adapter",
                                                        "Update" + std::to_string(manifest.updateLevel),
                                                        kValidationLocation);
  }
}

}  // namespace install::repository_adapter
