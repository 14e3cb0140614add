#include "fnatlas/driver/detail/AtomicFileBuffer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace fnatlas::detail {

AtomicFileBuffer::AtomicFileBuffer(std::string path) : path_(std::move(path)) {
  std::vector<char> name(path_.begin(), path_.end());
  const std::string suffix = ".tmpXXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return;
  }
  // mkstemp creates the file private to the user; give it the mode an ordinary created file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  temporaryPath_ = name.data();
  if (!open(temporaryPath_, std::ios::out | std::ios::trunc | std::ios::binary)) {
    std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}

AtomicFileBuffer::~AtomicFileBuffer() {
  if (temporaryPath_.empty()) {
    return;
  }
  const bool written = close() != nullptr;
  if (!written || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    std::remove(temporaryPath_.c_str());
    std::cerr << "Cannot write file: " << path_ << std::endl;
  }
}

} // namespace fnatlas::detail
