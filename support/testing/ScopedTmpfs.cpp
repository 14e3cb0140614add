/*
 * Mounts a size-capped tmpfs on a folder and detaches it on destruction. A mount that fails, as it
 * does without the privilege, only leaves mounted_ false, so callers check that first.
 */
#include "support/testing/ScopedTmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace support::testing {

ScopedTmpfs::ScopedTmpfs(std::filesystem::path folder, std::size_t sizeBytes) : folder_(std::move(folder)) {
  std::filesystem::create_directories(folder_);
  const std::string options = "size=" + std::to_string(sizeBytes);
  mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

ScopedTmpfs::~ScopedTmpfs() {
  if (mounted_) {
    ::umount2(folder_.c_str(), MNT_DETACH);
  }
}

void ScopedTmpfs::fill(const std::string& fillerName) const {
  const int fd = ::open((folder_ / fillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return;
  }
  const std::string block(4096, 'f');
  // Ends at the first write that fails, with ENOSPC once the space is gone; the file is kept, as
  // removing it would free the space.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // A last partial page may still take a few bytes.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

bool ScopedTmpfs::makeReadOnly() const {
  // A remount changes the flags of the existing mount, so files written earlier stay readable.
  return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace support::testing
