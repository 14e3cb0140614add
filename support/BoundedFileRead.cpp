#include "support/BoundedFileRead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "support/detail/OpenForReading.h"

namespace support {
namespace {

// Opens the file and checks its kind, then reads it in pieces of at most `pieceLimit()` bytes until its end, an
// error, or `consume` returning false. `knownSize` learns a regular file's size before the first read and may
// refuse it by setting a failure in the result.
BoundedRead readPieces(const std::filesystem::path& path, AcceptedFiles accepted,
                       const std::function<void(std::uint64_t size, BoundedRead& result)>& knownSize,
                       const std::function<std::size_t()>& pieceLimit,
                       const std::function<bool(std::string_view piece, BoundedRead& result)>& consume) {
  BoundedRead result;
  const detail::OpenedForReading opened = detail::openForReading(path, accepted);
  if (opened.failure != ReadFailure::None) {
    result.failure = opened.failure;
    result.error = opened.error;
    return result;
  }
  const int fd = opened.fd;
  if (S_ISREG(opened.status.st_mode)) {
    knownSize(static_cast<std::uint64_t>(opened.status.st_size), result);
  }
  char chunk[64 * 1024];
  while (result.ok()) {
    const ssize_t count = ::read(fd, chunk, std::min(sizeof chunk, pieceLimit()));
    if (count < 0) {
      if (errno == EINTR) continue;
      result.failure = errno == EISDIR ? ReadFailure::IsFolder : ReadFailure::ReadError;
      result.error = {errno, std::generic_category()};
      break;
    }
    if (count == 0 || !consume(std::string_view(chunk, static_cast<std::size_t>(count)), result)) break;
  }
  ::close(fd);
  if (!result.ok() && !result.error) {
    result.error = detail::errorCodeOf(result.failure);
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
