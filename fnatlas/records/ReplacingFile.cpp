#include "fnatlas/records/ReplacingFile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fnatlas {

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), temporary_(target_ + ".tmpXXXXXX") {
  const int fd = ::mkstemp(temporary_.data());
  if (fd < 0) {
    return;
  }
  created_ = true;
  // mkstemp creates the file 0600; the data file gets the permissions a plain create would give it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const bool permitted = ::fchmod(fd, 0666 & ~mask) == 0;
  if (::close(fd) != 0 || !permitted) {
    std::remove(temporary_.c_str());
    created_ = false;
  }
}

ReplacingFile::~ReplacingFile() {
  if (created_) {
    std::remove(temporary_.c_str());
  }
}

bool ReplacingFile::commit() {
  if (!created_ || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return false;
  }
  created_ = false;
  return true;
}

}  // namespace fnatlas
