/*
 * A small HTTP server for tests that runs on its own thread, serves one connection at a time and
 * builds its answers from one prepared response. The constructor binds and listens before it
 * starts the thread, so clients can connect as soon as it returns. Parsed requests go into a list
 * that the mutex guards, because tests read it while the thread adds to it. The destructor raises
 * the stop flag, which the accept and send loops check, and joins the thread before it closes the
 * listener.
 */
#include "qvinstall_downloader/testing/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace install::downloader::testing {
namespace {

// The caller owns the returned socket; the failures after its creation close it before they throw.
int bindTo(const std::string& host, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    ::close(fd);
    throw std::runtime_error("not an IPv4 address: " + host);
  }
  // Port 0 lets the system pick a free port, which `getsockname` then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::string reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 401:
      return "Unauthorized";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Response response, std::string address)
    : m_response(std::move(response)), m_address(std::move(address)) {
  m_listener = bindTo(m_address, m_port);
  // The destructor does not run when a constructor throws, so the socket is closed by hand here.
  if (::listen(m_listener, 8) != 0) {
    ::close(m_listener);
    throw std::runtime_error("listen failed");
  }
  m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  m_stopping = true;
  // Joining first means the thread can no longer poll or accept on the listener when it is closed.
  m_thread.join();
  ::close(m_listener);
}

std::string LocalHttpServer::baseUrl() const { return "http://" + m_address + ":" + std::to_string(m_port); }

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

// The port was free a moment ago and nothing listens on it now, so a connection should be refused;
// another process could still take it.
int LocalHttpServer::unusedPort() {
  int port = 0;
  ::close(bindTo("127.0.0.1", port));
  return port;
}

void LocalHttpServer::serve() {
  while (!m_stopping) {
    pollfd waiting{m_listener, POLLIN, 0};
    // The 50 ms wait bounds how long an idle server takes to notice the stop flag.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int connection = ::accept(m_listener, nullptr, nullptr);
    if (connection < 0) continue;
    answer(connection);
    ::close(connection);
  }
}

void LocalHttpServer::answer(int connection) {
  std::string received;
  char buffer[4096];
  // The headers may come in several pieces, so reading goes on until the blank line. A request
  // body is not waited for.
  while (received.find("\r\n\r\n") == std::string::npos) {
    pollfd waiting{connection, POLLIN, 0};
    // A client that stays silent for 2 seconds is dropped without an answer or a record.
    if (::poll(&waiting, 1, 2000) <= 0) return;
    const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) return;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  Request request;
  std::size_t lineEnd = received.find("\r\n");
  const std::string requestLine = received.substr(0, lineEnd);
  const std::size_t firstSpace = requestLine.find(' ');
  // Takes what lies between the first and the last space: in "GET /file HTTP/1.1" these are at 3
  // and 9, which gives the 5 characters "/file".
  request.target = requestLine.substr(firstSpace + 1, requestLine.rfind(' ') - firstSpace - 1);
  // Ends at the blank line, where the next line end sits right at `start`; the read loop has made
  // sure that one exists.
  for (std::size_t start = lineEnd + 2; (lineEnd = received.find("\r\n", start)) != start; start = lineEnd + 2) {
    const std::string line = received.substr(start, lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    // Names are stored in small letters, so a lookup does not depend on how the client wrote them.
    // A repeated name keeps its last value.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
    request.headers[name] = valueStart == std::string::npos ? std::string() : line.substr(valueStart);
  }
  {
    // Recorded before the delay and the answer, so a client that has its response, or gave up
    // waiting, finds the request listed. The lock is released before the sleep.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(request));
  }
  std::this_thread::sleep_for(m_response.delay);
  std::string head = "HTTP/1.1 " + std::to_string(m_response.status) + " " + reasonPhrase(m_response.status) +
                     (m_response.location.empty() ? "" : "\r\nLocation: " + m_response.location);
  if (m_response.sendsLength) {
    // The declared length may differ from the real body size, which lets a test play a cut-off or
    // oversized response. Without any length, the closing connection marks the end.
    head += "\r\nContent-Length: " + std::to_string(m_response.declaredLength.value_or(m_response.body.size()));
  }
  head += "\r\nConnection: close\r\n\r\n";
  if (!sendAll(connection, head)) return;
  if (m_response.byteInterval.count() == 0) {
    sendAll(connection, m_response.body);
    return;
  }
  // Sends one byte per interval: 10 bytes at 100 ms take about a second. The stop flag is checked
  // before each byte.
  for (std::size_t at = 0; at < m_response.body.size() && !m_stopping; ++at) {
    if (!sendAll(connection, std::string_view(m_response.body).substr(at, 1))) return;
    std::this_thread::sleep_for(m_response.byteInterval);
  }
}

bool LocalHttpServer::sendAll(int connection, std::string_view bytes) const {
  while (!bytes.empty() && !m_stopping) {
    // `send` may take only part of the bytes, hence the loop. `MSG_NOSIGNAL` turns a client that
    // has gone into an error instead of a SIGPIPE that would end the test process.
    const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  // False when the stop flag broke off the sending; an empty text counts as sent.
  return bytes.empty();
}

}  // namespace install::downloader::testing
