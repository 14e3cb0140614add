#include "support/CreateFileOnce.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "support/PendingTemporaryFiles.h"
#include "support/detail/RandomName.h"
#include "support/detail/ResolveLinks.h"
#include "support/detail/WriteAll.h"

namespace support {
namespace {

// Puts `temporary` at `target` unless a file is there; file systems without hard links take a no-replace rename.
int publishWithoutReplacing(const std::string& temporary, const std::filesystem::path& target) {
  if (::link(temporary.c_str(), target.c_str()) == 0) {
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
    return errno;
  }
  return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace

CreateOnceResult createFileOnce(const std::filesystem::path& target, std::string_view bytes, std::error_code& error) {
  error.clear();
  const std::filesystem::path resolved = detail::resolveLinks(target, error);
  if (error) {
    return CreateOnceResult::Failed;
  }
  // A file already there (also a device a link names) needs no temporary file to find out; link() below still
  // decides between creators racing for a missing one.
  if (struct stat status{}; ::stat(resolved.c_str(), &status) == 0) {
    return CreateOnceResult::AlreadyExists;
  }
  const std::filesystem::path folder = resolved.parent_path().empty() ? "." : resolved.parent_path();
  const std::string temporary =
      (folder / ("." + resolved.filename().string() + ".new" + detail::randomNameSuffix())).string();
  detail::registerTemporaryFile(temporary);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  int errorNumber = 0;
  if (fd < 0) {
    errorNumber = errno;
  } else {
    errorNumber = detail::writeAll(fd, bytes);
    if (errorNumber == 0 && ::fdatasync(fd) != 0) errorNumber = errno;
    if (::close(fd) != 0 && errorNumber == 0) errorNumber = errno;
    if (errorNumber == 0) errorNumber = publishWithoutReplacing(temporary, resolved);
    ::unlink(temporary.c_str());
  }
  detail::unregisterTemporaryFile(temporary);
  if (errorNumber == EEXIST) {
    return CreateOnceResult::AlreadyExists;
  }
  if (errorNumber != 0) {
    error = {errorNumber, std::generic_category()};
    return CreateOnceResult::Failed;
  }
  return CreateOnceResult::Created;
}

}  // namespace support
