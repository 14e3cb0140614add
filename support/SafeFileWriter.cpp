/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * constructor follows links and picks the route: a temporary file, or direct writing for a device
 * or FIFO. write() appends, prepare() does the comparison, owner, mode and sync steps, and
 * commit() runs prepare() if it has not run yet, then renames. The first error stays in error_ and
 * stops later writes and commits, while discard() closes and removes what is left and may be
 * called repeatedly. commitTogether() uses the split between prepare() and commit() to look for
 * failures in the writers before the first target changes.
 */
#include "support/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "support/PendingTemporaryFiles.h"
#include "support/detail/RandomName.h"
#include "support/detail/ReadAllAt.h"
#include "support/detail/ResolveLinks.h"
#include "support/detail/WriteAll.h"

namespace support {
namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr int kCreateAttempts = 16;

std::error_code errnoCode(int errorNumber) { return {errorNumber, std::generic_category()}; }

// A hidden name in the target's folder, short enough for the file system.
std::string temporaryPathFor(const std::filesystem::path& resolved) {
  std::string name = resolved.filename().string();
  const std::string suffix = ".tmp" + detail::randomNameSuffix();
  // The dot and the suffix are kept whole and only the target's name is cut: with a 12-byte
  // suffix, a 250-byte name shrinks to 242, giving 1 + 242 + 12 = 255.
  if (1 + name.size() + suffix.size() > kMaxNameLength) {
    name.resize(kMaxNameLength - 1 - suffix.size());
  }
  const std::filesystem::path folder = resolved.parent_path();
  return ((folder.empty() ? std::filesystem::path(".") : folder) / ("." + name + suffix)).string();
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::filesystem::path target, WhenUnchanged whenUnchanged)
    : target_(std::move(target)), whenUnchanged_(whenUnchanged) {
  if (target_.empty()) {
    fail(ENOENT);
    return;
  }
  resolved_ = detail::resolveLinks(target_, error_);
  if (error_) {
    return;
  }
  struct stat status{};
  if (::stat(resolved_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      fail(EISDIR);
      return;
    }
    if (!S_ISREG(status.st_mode)) {
      // existed_ and temporary_ stay unset on this route, so no later step compares, renames or
      // unlinks the device.
      inPlace_ = true;
      fd_ = ::open(resolved_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) fail(errno);
      return;
    }
    existed_ = true;
    mode_ = status.st_mode & 07777;
    owner_ = status.st_uid;
    group_ = status.st_gid;
  } else if (errno != ENOENT) {
    fail(errno);
    return;
  }
  for (int attempt = 0; fd_ < 0 && attempt < kCreateAttempts; ++attempt) {
    temporary_ = temporaryPathFor(resolved_);
    // Registered before it exists, so that no moment leaves a file that _Exit would not remove.
    detail::registerTemporaryFile(temporary_);
    // O_EXCL refuses a name already taken, and only that case tries another name. The descriptor
    // is readable too because openIfSameContent() reads the copy back.
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      const int errorNumber = errno;
      // The name may belong to another file, so it must not stay registered for removal.
      detail::unregisterTemporaryFile(temporary_);
      temporary_.clear();
      if (errorNumber != EEXIST) {
        fail(errorNumber);
        return;
      }
    }
  }
  if (fd_ < 0) fail(EEXIST);
}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::write(std::string_view bytes) {
  if (!ok()) {
    return false;
  }
  if (const int errorNumber = detail::writeAll(fd_, bytes); errorNumber != 0) {
    fail(errorNumber);
    discard();
    return false;
  }
  return true;
}

bool SafeFileWriter::prepare() {
  if (prepared_) {
    return ok();
  }
  if (!ok()) {
    discard();
    return false;
  }
  prepared_ = true;
  if (inPlace_) {
    return true;
  }
  if (whenUnchanged_ != WhenUnchanged::Replace && existed_) {
    if (const int current = openIfSameContent(); current >= 0) {
      unchanged_ = true;
      if (whenUnchanged_ == WhenUnchanged::Touch) {
        unchangedFd_ = current;
      } else {
        ::close(current);
      }
      return true;
    }
  }
  return readyToRename();
}

bool SafeFileWriter::readyToRename() {
  // The owner comes first: changing it clears the set-user-id and set-group-id bits the mode may carry.
  if ((existed_ && !keepOwner()) || (existed_ && ::fchmod(fd_, mode_) != 0) || ::fdatasync(fd_) != 0) {
    // errno is read before discard(), whose close and unlink could overwrite it.
    fail(errno);
    discard();
    return false;
  }
  return true;
}

bool SafeFileWriter::commit() {
  if (!prepare()) {
    return false;
  }
  if (unchanged_) {
    // The time stamp of the file as it is; where that is refused, the written copy replaces it after all.
    const bool touched = unchangedFd_ < 0 || ::futimens(unchangedFd_, nullptr) == 0;
    if (touched) {
      discard();
      return true;
    }
    // prepare() skipped owner, mode and sync for an unchanged file, so they are done now, before
    // the rename.
    unchanged_ = false;
    if (!readyToRename()) {
      return false;
    }
  }
  const int fd = fd_;
  // Cleared before closing so that discard() cannot close the descriptor twice; it also makes ok()
  // false, so a finished writer accepts no more bytes.
  fd_ = -1;
  if (inPlace_) {
    if (::close(fd) != 0) fail(errno);
    return !error_;
  }
  if (::close(fd) != 0 || ::rename(temporary_.c_str(), resolved_.c_str()) != 0) {
    fail(errno);
    ::unlink(temporary_.c_str());
  }
  detail::unregisterTemporaryFile(temporary_);
  // An empty name keeps the destructor's discard() from unlinking a path this writer no longer
  // owns.
  temporary_.clear();
  return !error_;
}

bool SafeFileWriter::keepOwner() const {
  struct stat status{};
  if (::fstat(fd_, &status) != 0) {
    return false;
  }
  // Only a change is attempted: a user replacing a file of their own never needs the privilege.
  return (status.st_uid == owner_ && status.st_gid == group_) || ::fchown(fd_, owner_, group_) == 0;
}

void SafeFileWriter::discard() noexcept {
  if (unchangedFd_ >= 0) {
    ::close(unchangedFd_);
    unchangedFd_ = -1;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    detail::unregisterTemporaryFile(temporary_);
    temporary_.clear();
  }
}

void SafeFileWriter::fail(int errorNumber) noexcept {
  if (!error_) error_ = errnoCode(errorNumber);
}

int SafeFileWriter::openIfSameContent() const {
  // Non-blocking, so that a FIFO put in the file's place since the writer opened cannot stall the comparison.
  const int current = ::open(resolved_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (current < 0) {
    return -1;
  }
  struct stat currentStatus{};
  struct stat newStatus{};
  bool same = ::fstat(current, &currentStatus) == 0 && ::fstat(fd_, &newStatus) == 0 &&
              S_ISREG(currentStatus.st_mode) && currentStatus.st_size == newStatus.st_size;
  std::array<char, 16 * 1024> left{};
  std::array<char, 16 * 1024> right{};
  // The sizes are known to be equal, so both files are read in step: 40,000 bytes take three
  // rounds, at offsets 0, 16384 and 32768. Differing read lengths, as when the target shrinks
  // meanwhile, count as changed.
  for (off_t offset = 0; same && offset < newStatus.st_size; offset += static_cast<off_t>(left.size())) {
    const ssize_t a = detail::readAllAt(current, left.data(), left.size(), offset);
    const ssize_t b = detail::readAllAt(fd_, right.data(), right.size(), offset);
    same = a >= 0 && a == b && std::string_view(left.data(), a) == std::string_view(right.data(), b);
  }
  if (!same) {
    ::close(current);
    return -1;
  }
  return current;
}

std::error_code writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                                WhenUnchanged whenUnchanged) {
  SafeFileWriter writer(target, whenUnchanged);
  // The result can be ignored: a failed write leaves its error in the writer, and commit() then
  // refuses.
  writer.write(bytes);
  writer.commit();
  return writer.error();
}

SafeFileWriter* commitTogether(std::span<SafeFileWriter* const> writers) {
  SafeFileWriter* failed = nullptr;
  for (SafeFileWriter* writer : writers) {
    if (!writer->prepare()) {
      failed = writer;
      break;
    }
  }
  for (SafeFileWriter* writer : writers) {
    if (failed != nullptr) {
      // After a failed prepare() this drops every writer. After a failed commit() it drops the
      // later ones; targets committed earlier stay replaced.
      writer->discard();
    } else if (!writer->commit()) {
      failed = writer;
    }
  }
  return failed;
}

}  // namespace support
