#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/RandomAccessFile.h"

namespace opc::zippackage::detail {

/// A zip file read in place through support's random-access reader. The end of the file, where the directory is,
/// is read once when the file opens and held: a small archive costs that one read, a large one a read per header
/// and per chunk of item data beyond it.
class ZipArchiveFile {
 public:
  /// Opens the file at `path`; `opened()` says whether it did.
  explicit ZipArchiveFile(const std::filesystem::path& path);

  bool opened() const { return m_file.ok(); }
  /// Why the file did not open.
  std::string openFailure() const { return m_file.error().message(); }
  /// The size of the file when it was opened.
  std::uint64_t size() const { return m_file.size(); }

  /// The `size` bytes at `offset`: a view of the bytes held, or else read into `scratch`. Throws ZipFormatError when
  /// they are not all in the file or cannot be read.
  std::span<const std::uint8_t> bytesAt(std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& scratch);

 private:
  support::RandomAccessFile m_file;
  std::vector<std::uint8_t> m_tail;
  std::uint64_t m_tailOffset = 0;
};

}  // namespace opc::zippackage::detail
