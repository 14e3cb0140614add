#pragma once

#include "qvinstall_downloader/qvinstall_downloader_export.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "qvflhttpclient_core/HttpHeaders.h"

/// The installer's file downloader.
namespace install::downloader {

/// The server did not answer in time.
class QVINSTALL_DOWNLOADER_EXPORT DownloaderHttpRequestTimeoutException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DownloaderHttpRequestTimeoutException() override;
};

/// The request could not be made or completed (bad URL, refused connection, TLS failure, ...).
class QVINSTALL_DOWNLOADER_EXPORT DownloaderHttpRequestFailedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DownloaderHttpRequestFailedException() override;
};

/// Bounds of one transfer.
struct TransferLimits {
  /// Largest body accepted; a larger one fails as a failed request. 0: no bound.
  std::uint64_t maxBodyBytes = 0;
  /// A transfer slower than this over the whole stall period (60 seconds) counts as stalled: a time-out.
  long lowSpeedBytesPerSecond = 1;
};

/// Downloads one URL (http, https or ftp, also on redirects) into one file.
///
/// The body goes through the project's safe writer and becomes the destination's content only when
/// the whole transfer succeeded, so a failed download leaves the destination as it was and no
/// temporary file behind. TLS peers are always verified; redirects are followed, and request
/// headers set here are not sent to another host.
/// The proxy comes from the environment as libcurl reads it ("http_proxy", "https_proxy", "all_proxy", "no_proxy"
/// and their capital forms but "HTTP_PROXY"), chosen once for the URL given; a loopback host is always reached
/// directly. Headers set here may hold credentials: through a proxy they are sent only when both the URL and the
/// proxy are https or the proxy is on a loopback address, else the download fails before any connection.
/// Failures: `DownloaderHttpRequestTimeoutException`, `DownloaderHttpRequestFailedException`, or a
/// `std::runtime_error` "Downloader: runtime error <status>" for an HTTP status of 400 or more.
/// No text of a failure holds a header value.
class QVINSTALL_DOWNLOADER_EXPORT Downloader {
 public:
  /// Progress report: bytes received so far and bytes expected (0 while unknown).
  using ProgressCallback = std::function<void(long, long)>;

  /// The stall period of every download; tests shorten it with `setStallPeriodForTesting`.
  static constexpr std::chrono::seconds kStallPeriod{60};

  /// A downloader of `url` (UTF-8) into the file `destination`.
  Downloader(std::string url, std::u16string destination);

  /// User name and password for the proxy server, when one is used.
  virtual void setProxyCredentials(const std::string& user, const std::string& password);
  /// Runs the download and returns when it has ended; true when the file was written.
  virtual bool download();
  /// Asks a running download to stop; safe from the progress callback and from other threads.
  virtual void cancel();
  /// Headers sent with the request; a name or value holding a line break is refused at download.
  virtual void setHeaders(std::shared_ptr<foundation::httpclient_core::HttpHeaders> headers);
  virtual ~Downloader();
  /// Creates the destination's missing folders, then runs the download as `download` does.
  virtual void performDownload();

  /// Called during the download, on the downloading thread.
  void setProgressCallback(ProgressCallback callback);
  /// Bounds for the next download; without a call, no size bound and the lowest speed bound.
  void setTransferLimits(const TransferLimits& limits);

  /// Test hook: the stall period of downloads started afterwards (`kStallPeriod` again when zero).
  static void setStallPeriodForTesting(std::chrono::seconds period);

 protected:
  /// Hands one progress report to the progress callback, when one is set.
  void reportProgress(long received, long expected) const;

 private:
  struct Transfer;

  std::string m_url;
  std::u16string m_destination;
  std::string m_proxyUser;
  std::string m_proxyPassword;
  std::shared_ptr<foundation::httpclient_core::HttpHeaders> m_headers;
  ProgressCallback m_progress;
  TransferLimits m_limits;
  std::atomic<bool> m_cancelled{false};
};

}  // namespace install::downloader
