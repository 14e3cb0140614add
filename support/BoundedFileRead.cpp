#include "support/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace support {
namespace {

std::error_code errnoCode() { return {errno, std::generic_category()}; }

// The error code of a failure that no system call reported.
std::error_code codeOf(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::IsFolder:
      return std::make_error_code(std::errc::is_a_directory);
    case ReadFailure::NotRegularFile:
      return std::make_error_code(std::errc::invalid_argument);
    case ReadFailure::TooLarge:
      return std::make_error_code(std::errc::file_too_large);
    default:
      return std::make_error_code(std::errc::io_error);
  }
}

// Opens the file and checks its kind, then reads it in pieces of at most `pieceLimit()` bytes until its end, an
// error, or `consume` returning false. `knownSize` learns a regular file's size before the first read and may
// refuse it by setting a failure in the result.
BoundedRead readPieces(const std::filesystem::path& path, AcceptedFiles accepted,
                       const std::function<void(std::uint64_t size, BoundedRead& result)>& knownSize,
                       const std::function<std::size_t()>& pieceLimit,
                       const std::function<bool(std::string_view piece, BoundedRead& result)>& consume) {
  BoundedRead result;
  const bool regularOnly = accepted == AcceptedFiles::RegularOnly;
  // O_NONBLOCK keeps open() of a FIFO without a writer from waiting; the kind check below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    result.failure = ReadFailure::CannotOpen;
    result.error = errnoCode();
    return result;
  }
  struct stat status{};
  if (::fstat(fd, &status) != 0) {
    result.failure = ReadFailure::ReadError;
    result.error = errnoCode();
  } else if (S_ISDIR(status.st_mode)) {
    result.failure = ReadFailure::IsFolder;
  } else if (regularOnly && !S_ISREG(status.st_mode)) {
    result.failure = ReadFailure::NotRegularFile;
  } else if (S_ISREG(status.st_mode)) {
    knownSize(static_cast<std::uint64_t>(status.st_size), result);
  }
  char chunk[64 * 1024];
  while (result.ok()) {
    const ssize_t count = ::read(fd, chunk, std::min(sizeof chunk, pieceLimit()));
    if (count < 0) {
      if (errno == EINTR) continue;
      result.failure = errno == EISDIR ? ReadFailure::IsFolder : ReadFailure::ReadError;
      result.error = errnoCode();
      break;
    }
    if (count == 0 || !consume(std::string_view(chunk, static_cast<std::size_t>(count)), result)) break;
  }
  ::close(fd);
  if (!result.ok() && !result.error) {
    result.error = codeOf(result.failure);
  }
  return result;
}

}  // namespace

BoundedRead readFileBounded(const std::filesystem::path& path, std::uint64_t maxBytes, AcceptedFiles accepted) {
  std::string content;
  BoundedRead result = readPieces(
      path, accepted,
      [&](std::uint64_t size, BoundedRead& read) {
        if (size > maxBytes) {
          read.failure = ReadFailure::TooLarge;
        } else {
          content.reserve(static_cast<std::size_t>(size));
        }
      },
      // One byte past the bound tells a file that is too large from one that ends exactly there.
      [&] { return static_cast<std::size_t>(std::min<std::uint64_t>(SIZE_MAX, maxBytes - content.size() + 1)); },
      [&](std::string_view piece, BoundedRead& read) {
        if (piece.size() > maxBytes - content.size()) {
          read.failure = ReadFailure::TooLarge;
          return false;
        }
        content.append(piece);
        return true;
      });
  if (result.ok()) {
    result.content = std::move(content);
  }
  return result;
}

BoundedRead readFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& consume,
                             AcceptedFiles accepted) {
  return readPieces(
      path, accepted, [](std::uint64_t, BoundedRead&) {}, [] { return SIZE_MAX; },
      [&](std::string_view piece, BoundedRead&) { return consume(piece); });
}

}  // namespace support
