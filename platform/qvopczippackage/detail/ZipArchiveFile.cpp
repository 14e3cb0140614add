/*
 * Serves byte ranges of a zip file, from a tail read once at opening when the range lies wholly
 * within it, else by a file read into the caller's buffer. The constructor fills the tail through
 * `bytesAt` itself: the tail is still empty then, so the call falls through to the file. A view
 * may point into the scratch buffer, so it holds only until that buffer is used again.
 */
#include "qvopczippackage/detail/ZipArchiveFile.h"

#include <algorithm>
#include <optional>

#include "qvopczippackage/detail/ZipFormatError.h"

namespace opc::zippackage::detail {
namespace {

// Enough for the end record with the largest comment, and for all of a small archive.
constexpr std::uint64_t kTailBytes = 128 * 1024;

}  // namespace

ZipArchiveFile::ZipArchiveFile(const std::filesystem::path& path) : m_file(path) {
  if (!m_file.ok()) {
    return;
  }
  m_tailOffset = m_file.size() - std::min(m_file.size(), kTailBytes);
  std::vector<std::uint8_t> scratch;
  const std::span<const std::uint8_t> tail = bytesAt(m_tailOffset, m_file.size() - m_tailOffset, scratch);
  m_tail.assign(tail.begin(), tail.end());
}

std::span<const std::uint8_t> ZipArchiveFile::bytesAt(std::uint64_t offset, std::size_t size,
                                                      std::vector<std::uint8_t>& scratch) {
  // Compared by subtraction, since offset + size could wrap around; the first test keeps the
  // difference from wrapping.
  if (offset > m_file.size() || size > m_file.size() - offset) {
    throw ZipFormatError("Premature end of file");
  }
  if (size == 0) {
    return {};
  }
  if (offset >= m_tailOffset && offset - m_tailOffset + size <= m_tail.size()) {
    return std::span<const std::uint8_t>(m_tail).subspan(offset - m_tailOffset, size);
  }
  scratch.resize(size);
  const std::optional<std::size_t> count = m_file.readAt(offset, scratch.data(), size);
  if (!count) {
    throw ZipFormatError("Read error: " + m_file.error().message());
  }
  if (*count != size) {
    throw ZipFormatError("Premature end of file");  // the file shrank since it was opened
  }
  return scratch;
}

}  // namespace opc::zippackage::detail
