/*
 * Replaces a file's content in a single call by writing a temporary file in the same folder and
 * renaming it over the target. Until the rename the old content stays in place.
 */
#include "appbundle/detail/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace CalderWyn::addons::apps::detail {
namespace {

// One write may take only part of the data, so the loop moves on by the count returned and repeats
// interrupted calls.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool replaceFileContent(const std::string& path, const void* data, std::size_t size) {
  if (path.empty()) {
    return false;
  }
  // Shared by all threads, so two calls in one process never try the same number at the same time.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = (folder / (".qvtmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      return false;
    }
  }
  if (fd < 0) {
    return false;
  }
  const bool written = writeAll(fd, static_cast<const char*>(data), size);
  // Closed whether or not the write worked, so the descriptor is not leaked; a failed close also
  // counts as failure, since it can report a late write error.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace CalderWyn::addons::apps::detail
