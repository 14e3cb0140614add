#include "ident/userident/detail/MachineIdFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>

#include "qvfoundation_filesystem/operations.h"
#include "qvfoundation_paths/CalderWynPath.h"
#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/CreateFileOnce.h"
#include "support/SafeFileWriter.h"

namespace userident::detail {
namespace {

std::string nativeText(const fl::filesystem::upath& path) { return fl::i18n::to_string(path.string()); }

// A few lines at most: anything longer is not an id file.
constexpr std::uint64_t kMaxIdFileBytes = 1024;

// 8-4-4-4-12 hexadecimal digits with hyphens, as the id is written.
bool isWellFormedId(std::string_view text) {
  constexpr std::size_t kLength = 36;
  if (text.size() != kLength) {
    return false;
  }
  for (std::size_t i = 0; i < kLength; ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
      return false;
    }
  }
  return true;
}

// The id in the file's first line; empty when the file is missing, not a small regular file (a FIFO or device is
// refused at once), or its first line is not a well-formed id (what a crash or a stray write can leave).
std::string readStoredId(const std::filesystem::path& file) {
  if (file.empty()) {
    return {};
  }
  const support::BoundedRead read = support::readFileBounded(file, kMaxIdFileBytes);
  if (!read.ok()) {
    return {};
  }
  const std::string_view line = std::string_view(read.content).substr(0, read.content.find('\n'));
  return isWellFormedId(line) ? std::string(line) : std::string();
}

// The locked file is the one the path names, and a regular file: a FIFO or device there is never written to.
bool isSameRegularFile(int fd, const std::filesystem::path& file) {
  struct stat opened{};
  struct stat named{};
  return ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::stat(file.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The file exists but holds no well-formed id. Its replacement is decided under an exclusive lock on the file
// itself: the holder that still finds the path naming the file it locked replaces it; every other process waits
// for the lock, then finds the path naming the replacement and takes the id in it.
std::string replaceFileWithoutId(const std::filesystem::path& file, const std::string& id) {
  // A new file without an id would only appear if someone kept spoiling it; then the id stays in memory.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      return id;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    std::string stored = readStoredId(file);
    const bool unchanged = locked == 0 && stored.empty() && isSameRegularFile(fd, file);
    if (unchanged) {
      // The replacement keeps the file's owner and mode. A failure leaves the file as it was; the id then lives in
      // this process's memory only.
      static_cast<void>(support::writeFileSafely(file, id + "\n"));
    }
    ::close(fd);
    if (unchanged || locked != 0) {
      return id;
    }
    if (!stored.empty()) {
      return stored;
    }
  }
  return id;
}

}  // namespace

fl::filesystem::upath getMachineIdFilePath(bool createFolder) {
  const fl::filesystem::upath userFolder =
      foundation::paths::getCalderWynPath(foundation::paths::LocationHint::USER_FOLDER);
  if (userFolder.empty()) {
    return {};
  }
  const fl::filesystem::upath folder = userFolder / u"userident";
  if (createFolder) {
    try {
      if (!fl::filesystem::exists(folder)) {
        fl::filesystem::create_directory(folder);
      }
    } catch (const std::exception&) {
      // The id then lives in this process's memory only.
      return {};
    }
  }
  return folder / u"usermachineid";
}

std::string readOrCreateMachineId() {
  if (const fl::filesystem::upath file = getMachineIdFilePath(false); !file.empty()) {
    if (std::string line = readStoredId(nativeText(file)); !line.empty()) {
      return line;
    }
  }
  const std::string id = boost::uuids::to_string(boost::uuids::random_generator()());
  const fl::filesystem::upath file = getMachineIdFilePath(true);
  if (file.empty()) {
    return id;
  }
  const std::filesystem::path native = nativeText(file);
  std::error_code error;
  switch (support::createFileOnce(native, id + "\n", error)) {
    case support::CreateOnceResult::Created:
      return id;
    case support::CreateOnceResult::AlreadyExists:
      // Another process was first: its id is the machine's.
      if (std::string winner = readStoredId(native); !winner.empty()) {
        return winner;
      }
      return replaceFileWithoutId(native, id);
    case support::CreateOnceResult::Failed:
      break;
  }
  return id;
}

}  // namespace userident::detail
