#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace install::downloader::testing {

/// A tiny HTTP/1.1 server on 127.0.0.1, or another local IPv4 address, (an ephemeral port) that answers
/// every request with one fixed response and records what it received. It serves one connection at a
/// time. Standing for a proxy, it records the absolute URL of each request as its target.
class LocalHttpServer {
 public:
  struct Response {
    Response(int status, std::string body, std::chrono::milliseconds delay = {}, std::string location = {})
        : status(status), body(std::move(body)), delay(delay), location(std::move(location)) {}

    int status;
    std::string body;
    std::chrono::milliseconds delay;              // before the answer is sent
    std::string location;                         // sent as the "Location" header when not empty
    std::chrono::milliseconds byteInterval{};     // when set, the body goes one byte per interval (a slow server)
    bool sendsLength = true;                      // false: no "Content-Length", the body ends with the connection
    std::optional<std::uint64_t> declaredLength;  // the "Content-Length" sent, when it is not the body's size
  };

  struct Request {
    std::string target;                          // the target of the request line
    std::map<std::string, std::string> headers;  // names in lower case
  };

  explicit LocalHttpServer(Response response, std::string address = "127.0.0.1");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// "http://<address>:<port>".
  std::string baseUrl() const;
  /// The requests received so far.
  std::vector<Request> requests() const;

  /// A port on 127.0.0.1 on which nothing listens (bound, then released).
  static int unusedPort();

 private:
  void serve();
  void answer(int connection);
  bool sendAll(int connection, std::string_view bytes) const;

  Response m_response;
  std::string m_address;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  mutable std::mutex m_mutex;
  std::vector<Request> m_requests;
  std::thread m_thread;
};

}  // namespace install::downloader::testing
