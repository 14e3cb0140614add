/*
 * Builds a file's new content in a temporary neighbour and renames it over the target on commit.
 * The open descriptor doubles as the state: once it is -1, writes and commits are refused.
 */
#include "appbundle/detail/FileReplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace CalderWyn::addons::apps::detail {

FileReplacement::FileReplacement(std::string path) : m_path(std::move(path)) {
  if (m_path.empty()) {
    return;
  }
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
  for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
    // Process id and counter keep names apart, as in ".qvtmp-4321-0"; if that name is taken,
    // O_EXCL fails with EEXIST and the next number is tried.
    m_temporary = (folder / (".qvtmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) {
      return;
    }
  }
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::write(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (ok() && size > 0) {
    const ssize_t written = ::write(m_fd, bytes, size);
    if (written < 0) {
      // An interrupted write is retried; any other error discards the file, which makes ok() false
      // and ends the loop.
      if (errno != EINTR) discard();
      continue;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return ok();
}

bool FileReplacement::commit() {
  if (!ok()) {
    return false;
  }
  const int fd = m_fd;
  // Cleared first so that the destructor neither closes the descriptor again nor removes anything
  // after the rename.
  m_fd = -1;
  if (::close(fd) != 0 || std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    ::unlink(m_temporary.c_str());
    return false;
  }
  return true;
}

void FileReplacement::discard() noexcept {
  if (m_fd >= 0) {
    ::close(m_fd);
    ::unlink(m_temporary.c_str());
    m_fd = -1;
  }
}

}  // namespace CalderWyn::addons::apps::detail
