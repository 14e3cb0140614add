/*
 * Runs one blocking libcurl transfer per `download()` call. Headers are checked and the proxy is
 * chosen first, then the writer is opened, so a refused request never touches the destination.
 * During the transfer libcurl calls back twice over: the write callback counts the body and passes
 * it to the writer, and the progress callback reports and looks at the cancel flag. Afterwards the
 * curl result and then the HTTP status become exceptions, and only a run that passes both is
 * committed. The setters fill plain members without a lock, so call them before the download; the
 * cancel flag is atomic.
 */
#include "qvinstall_downloader/Downloader.h"

#include <curl/curl.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvinstall_downloader/detail/ProxyRoute.h"
#include "support/SafeFileWriter.h"
#include "support/UrlForMessages.h"

namespace install::downloader {
namespace {

constexpr char kAllowedProtocols[] = "http,https,ftp";
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 10;

// Shared by all downloaders in the process and read once per download, so a change does not reach
// a transfer that is already running.
std::atomic<long> g_stallPeriodSeconds{Downloader::kStallPeriod.count()};

void initialiseCurlOnce() {
  static std::once_flag once;
  // When the lambda throws, `call_once` leaves the flag unset, so the next download tries the
  // initialisation again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw DownloaderHttpRequestFailedException("Downloader: the HTTP library could not be initialised");
    }
  });
}

// The length 3 is explicit because the set itself holds a NUL, at which a plain literal would end.
// A NUL in a header would cut it short at `c_str()`.
bool holdsLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

std::optional<std::string> environmentVariable(const std::string& name) {
  // A variable that is set but empty gives an empty string, not nullopt: `proxyFor` takes that as
  // "go directly".
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// The proxy for a transfer of `url` ("" for none), as the environment sets it; throws when the proxy cannot be used,
// or when `withHeaders` and the proxy would see the request's headers in clear.
std::string chooseProxy(const std::string& url, bool withHeaders) {
  const std::optional<detail::UrlTarget> target = detail::readUrlTarget(url);
  if (!target) {
    // libcurl refuses the URL itself before any connection.
    return {};
  }
  std::string proxy = detail::proxyFor(*target, environmentVariable);
  if (proxy.empty()) {
    return proxy;
  }
  // A proxy written without a scheme, such as "proxyhost:3128", is read as http here and so passes
  // the scheme check.
  const std::optional<detail::UrlTarget> proxyTarget = detail::readUrlTarget(proxy);
  if (!proxyTarget || !detail::isProxyScheme(proxyTarget->scheme)) {
    throw DownloaderHttpRequestFailedException("Downloader: the proxy " + support::urlForMessages(proxy) +
                                               " is not a usable proxy URL");
  }
  if (withHeaders && !detail::mayCarryHeadersThrough(*target, *proxyTarget)) {
    throw DownloaderHttpRequestFailedException(
        "Downloader: refused to send the request headers for " + support::urlForMessages(url) + " through the proxy " +
        support::urlForMessages(proxy) + ": only an https:// proxy for an https:// URL, or a proxy on a loopback " +
        "address, may carry them");
  }
  return proxy;
}

// Two overloads let one deleter type serve both the session handle and the header list.
struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// What the curl callbacks see of one running download.
struct Downloader::Transfer {
  Transfer(Downloader* owner, support::SafeFileWriter& file, std::uint64_t maxBodyBytes)
      : owner(owner), file(file), maxBodyBytes(maxBodyBytes) {}

  Downloader* owner;
  // A reference, so the writer must outlive the transfer; both are locals of `download()`.
  support::SafeFileWriter& file;
  std::uint64_t maxBodyBytes;
  // Never above `maxBodyBytes` when that is not 0, which keeps the subtraction in the write
  // callback from wrapping.
  std::uint64_t received = 0;
  // Tells a refused size from a failed file write: the callback returns 0 for both, and libcurl
  // reports both as the same write error.
  bool tooLarge = false;
  // Set when the progress callback threw; null when the transfer was stopped by `cancel()`.
  std::exception_ptr callbackError;
};

DownloaderHttpRequestTimeoutException::~DownloaderHttpRequestTimeoutException() = default;
DownloaderHttpRequestFailedException::~DownloaderHttpRequestFailedException() = default;

Downloader::Downloader(std::string url, std::u16string destination)
    : m_url(std::move(url)), m_destination(std::move(destination)) {}

Downloader::~Downloader() = default;

void Downloader::setProxyCredentials(const std::string& user, const std::string& password) {
  m_proxyUser = user;
  m_proxyPassword = password;
}

// Takes effect the next time libcurl calls the progress callback, not at once. The release store
// pairs with the acquire load there.
void Downloader::cancel() { m_cancelled.store(true, std::memory_order_release); }

void Downloader::setHeaders(std::shared_ptr<foundation::httpclient_core::HttpHeaders> headers) {
  m_headers = std::move(headers);
}

void Downloader::setProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }

void Downloader::setTransferLimits(const TransferLimits& limits) { m_limits = limits; }

void Downloader::setStallPeriodForTesting(std::chrono::seconds period) {
  // Zero and negative periods both bring back the default of 60 seconds.
  g_stallPeriodSeconds.store(period.count() > 0 ? period.count() : kStallPeriod.count());
}

void Downloader::reportProgress(long received, long expected) const {
  if (m_progress) {
    m_progress(received, expected);
  }
}

void Downloader::performDownload() {
  // The caller may name a file in folders that do not exist yet.
  const std::filesystem::path target(fl::filesystem::detail::make_native_access_form_i18n(m_destination));
  // A bare file name has an empty parent path, for which there is no folder to create.
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path());
  }
  // A virtual call, so an override of `download` runs here too. Its result can be dropped because
  // failures arrive as exceptions.
  download();
}

bool Downloader::download() {
  initialiseCurlOnce();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    throw DownloaderHttpRequestFailedException("Downloader: no HTTP session could be created");
  }

  std::unique_ptr<curl_slist, CurlDeleter> headerList;
  if (m_headers) {
    for (const auto& [name, value] : m_headers->entries()) {
      // A line break would let a header value add headers or a body of its own to the request.
      if (name.empty() || holdsLineBreak(name) || name.find(':') != std::string::npos || holdsLineBreak(value)) {
        // The name is left out when it holds a line break itself, and the value is never quoted,
        // since it may be a secret.
        throw std::runtime_error("Downloader: the request header '" + (holdsLineBreak(name) ? std::string() : name) +
                                 "' holds characters that are not allowed");
      }
      // libcurl copies the text, so the temporary may go. If this fails, `headerList` still owns
      // the earlier nodes and frees them.
      curl_slist* extended = curl_slist_append(headerList.get(), (name + ": " + value).c_str());
      if (extended == nullptr) {
        throw std::bad_alloc();
      }
      // The appended list holds the old nodes: the new head owns them all.
      [[maybe_unused]] curl_slist* const appendedTo = headerList.release();
      headerList.reset(extended);
    }
  }

  // A header object without entries leaves the list null and so counts as no headers.
  const std::string proxy = chooseProxy(m_url, headerList != nullptr);

  const std::string destinationFile = fl::filesystem::detail::make_native_access_form_i18n(m_destination);
  // Built once because three places throw it: a failed open, a failed write during the transfer
  // and a failed commit.
  const std::runtime_error cannotWrite("Downloader: cannot write the file " + destinationFile);
  support::SafeFileWriter file(destinationFile);
  if (!file.ok()) {
    throw cannotWrite;
  }
  Transfer transfer(this, file, m_limits.maxBodyBytes);

  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Keeps libcurl from using signals, which act on the whole process and do not suit downloads on
  // several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // Works together with the next option: by default, less than 1 byte per second over 60 seconds
  // ends as a time-out. There is no limit on the total time, so a slow but steady download may
  // finish.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, g_stallPeriodSeconds.load());
  if (m_limits.maxBodyBytes > 0) {
    // A declared length above the bound is refused before the body comes; the write callback checks the rest.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBodyBytes));
  }
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  if (headerList) {
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
  }
  // The route chosen above ("" is none) serves the whole transfer, redirects included: libcurl reads no proxy
  // setting of its own from the environment.
  curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
  if (!m_proxyUser.empty()) {
    curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, m_proxyUser.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, m_proxyPassword.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(
      handle, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
        auto* running = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Compares with the room left instead of adding, so nothing can overflow. With a bound of
        // 10 and 8 received, a piece of 2 bytes fits and one of 3 is refused whole.
        if (running->maxBodyBytes > 0 && bytes > running->maxBodyBytes - running->received) {
          running->tooLarge = true;
          return std::size_t{0};
        }
        running->received += bytes;
        // Any return value other than the number of bytes offered makes libcurl stop with a write
        // error.
        return running->file.write(data, bytes) ? bytes : std::size_t{0};
      });
  // Progress calls are off by default; without this line neither reports nor cancelling would
  // work.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(
      handle, CURLOPT_XFERINFOFUNCTION,
      +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
        auto* running = static_cast<Transfer*>(user);
        // Exceptions must not cross the C library's frames: keep it and stop the transfer.
        try {
          // libcurl passes the total first, while `reportProgress` takes the received count first.
          running->owner->reportProgress(static_cast<long>(now), static_cast<long>(total));
        } catch (...) {
          running->callbackError = std::current_exception();
          return 1;
        }
        return running->owner->m_cancelled.load(std::memory_order_acquire) ? 1 : 0;
      });

  const CURLcode result = curl_easy_perform(handle);
  long status = 0;
  // Stays 0 when no response arrived, which passes the status check below.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);

  // Every failure below leaves through `file`'s destructor, which drops what was written.
  const std::string detail = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(result));
  // Must come before the switch: a body stopped by our own bound arrives as `CURLE_WRITE_ERROR`
  // and would otherwise be reported as a file that cannot be written.
  if (result == CURLE_FILESIZE_EXCEEDED || transfer.tooLarge) {
    throw DownloaderHttpRequestFailedException("Downloader: the response is larger than " +
                                               std::to_string(m_limits.maxBodyBytes) + " bytes");
  }
  switch (result) {
    case CURLE_OK:
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      if (transfer.callbackError) {
        std::rethrow_exception(transfer.callbackError);
      }
      throw std::runtime_error("Downloader: the download was cancelled");
    case CURLE_OPERATION_TIMEDOUT:
      throw DownloaderHttpRequestTimeoutException("Downloader: " + detail);
    // This result and the login one below give FTP failures the same texts as HTTP statuses 404
    // and 401.
    case CURLE_REMOTE_FILE_NOT_FOUND:
      throw std::runtime_error("Downloader: runtime error 404");
    case CURLE_LOGIN_DENIED:
      throw std::runtime_error("Downloader: runtime error 401");
    case CURLE_WRITE_ERROR:
      throw cannotWrite;
    default:
      throw DownloaderHttpRequestFailedException("Downloader: " + detail);
  }
  // libcurl counts an HTTP error page as a success, so its body is already in the writer; throwing
  // before the commit keeps it out of the destination.
  if (status >= 400) {
    throw std::runtime_error("Downloader: runtime error " + std::to_string(status));
  }
  // The last step on purpose: until here the destination still has its old content.
  if (!file.commit()) {
    throw cannotWrite;
  }
  return true;
}

}  // namespace install::downloader
