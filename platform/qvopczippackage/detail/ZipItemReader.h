#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qvopczippackage/detail/ZipArchiveFile.h"
#include "qvopczippackage/detail/ZipDirectory.h"

namespace opc::zippackage::detail {

/// The bytes of one entry: stored ones as they are, deflated ones inflated, read in chunks of the file so that an
/// item of any size costs a bounded amount of memory. The CRC is checked when the data ends. The sizes are not: the
/// reader gives what the data holds, and its caller compares that with the size the directory declares.
class ZipItemReader {
 public:
  /// Throws ZipFormatError for an encrypted entry or a method other than stored and deflated.
  ZipItemReader(std::shared_ptr<ZipArchiveFile> file, const ZipEntry& entry);
  ~ZipItemReader();
  ZipItemReader(const ZipItemReader&) = delete;
  ZipItemReader& operator=(const ZipItemReader&) = delete;

  /// Reads up to `size` bytes into `buffer`; 0 only at the end of the data. Throws ZipFormatError for data that is
  /// truncated, corrupt or goes on after its deflate stream, and for a CRC that does not match.
  std::size_t read(std::uint8_t* buffer, std::size_t size);

 private:
  // The next chunk of compressed data, at most `size` bytes.
  std::span<const std::uint8_t> nextInput(std::size_t size);
  std::size_t readStored(std::uint8_t* buffer, std::size_t size);
  std::size_t readDeflated(std::uint8_t* buffer, std::size_t size);

  std::shared_ptr<ZipArchiveFile> m_file;
  bool m_deflated;
  std::uint32_t m_expectedCrc;
  std::uint32_t m_crc;
  std::uint64_t m_position;
  std::uint64_t m_inputLeft;
  std::vector<std::uint8_t> m_scratch;
  z_stream m_stream{};
  bool m_ended = false;    // the data is read to its end
  bool m_checked = false;  // and its CRC matched
};

}  // namespace opc::zippackage::detail
