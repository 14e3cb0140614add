#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "qvflhttpclient_core/HttpHeaders.h"

/// The installer's file downloader.
namespace install::downloader {

/// The server did not answer in time.
class DownloaderHttpRequestTimeoutException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DownloaderHttpRequestTimeoutException() override;
};

/// The request could not be made or completed (bad URL, refused connection, TLS failure, ...).
class DownloaderHttpRequestFailedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DownloaderHttpRequestFailedException() override;
};

/// Downloads one URL (http, https or ftp) into one file.
///
/// The body goes to "<destination>.part" and is renamed to the destination only when the whole
/// transfer succeeded, so a failed download leaves no file behind. TLS peers are always verified;
/// redirects are followed, and request headers set here are not sent to another host.
/// Failures: `DownloaderHttpRequestTimeoutException`, `DownloaderHttpRequestFailedException`, or a
/// `std::runtime_error` "Downloader: runtime error <status>" for an HTTP status of 400 or more.
/// No text of a failure holds a header value.
class Downloader {
 public:
  /// Progress report: bytes received so far and bytes expected (0 while unknown).
  using ProgressCallback = std::function<void(long, long)>;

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
  std::atomic<bool> m_cancelled{false};
};

}  // namespace install::downloader
