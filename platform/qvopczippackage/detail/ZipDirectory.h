#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvopczippackage/detail/ZipArchiveFile.h"

namespace opc::zippackage::detail {

/// General purpose flags of an entry that the reader acts on.
inline constexpr std::uint16_t kEncryptedFlags = 0x0001 | 0x0040;  // traditional and strong encryption
inline constexpr std::uint16_t kDataDescriptorFlag = 0x0008;       // sizes and CRC follow the data
inline constexpr std::uint16_t kUtf8NameFlag = 0x0800;

/// Compression methods the reader inflates.
inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;

/// One entry of the central directory, its local header checked against it.
struct ZipEntry {
  /// The name's bytes as stored (see entryNameAsUtf8).
  std::string storedName;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  /// Where the entry's data starts, after its local header.
  std::uint64_t dataOffset = 0;
};

/// The entries of the zip file, in the order of its central directory. Throws ZipFormatError for a file that is not
/// one consistent single-disk zip archive without ZIP64 records: no end record ending the file with its comment, a
/// central directory that does not end at the end record or holds another number of entries than it counts, a
/// truncated or malformed record, a local header missing or disagreeing with its directory entry (version needed,
/// flags, method, time, name and, unless the sizes follow the data, CRC and sizes), or entries whose headers and data
/// overlap each other or the central directory.
std::vector<ZipEntry> readZipDirectory(ZipArchiveFile& file);

}  // namespace opc::zippackage::detail
