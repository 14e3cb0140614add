#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace opc::zippackage::testing {

/// One entry as buildZipArchive writes it.
struct BuiltEntry {
  BuiltEntry(std::string name, std::string data, bool deflated = true, bool dataDescriptor = false,
             std::uint16_t flags = 0, std::optional<std::string> compressed = std::nullopt)
      : name(std::move(name)),
        data(std::move(data)),
        deflated(deflated),
        dataDescriptor(dataDescriptor),
        flags(flags),
        compressed(std::move(compressed)) {}

  std::string name;
  std::string data;
  bool deflated = true;
  /// CRC and sizes after the data (general purpose bit 3), zero in the local header.
  bool dataDescriptor = false;
  /// More general purpose flags, in both headers.
  std::uint16_t flags = 0;
  /// The bytes stored in place of the compressed data (the CRC and the uncompressed size still describe `data`).
  std::optional<std::string> compressed;
};

/// Offsets of the fields that tests forge, from the start of their record.
namespace field {
inline constexpr std::size_t kLocalFlags = 6;
inline constexpr std::size_t kLocalMethod = 8;
inline constexpr std::size_t kLocalCrc = 14;
inline constexpr std::size_t kLocalCompressedSize = 18;
inline constexpr std::size_t kLocalUncompressedSize = 22;
inline constexpr std::size_t kLocalName = 30;
inline constexpr std::size_t kCentralFlags = 8;
inline constexpr std::size_t kCentralMethod = 10;
inline constexpr std::size_t kCentralCrc = 16;
inline constexpr std::size_t kCentralCompressedSize = 20;
inline constexpr std::size_t kCentralUncompressedSize = 24;
inline constexpr std::size_t kCentralExtraLength = 30;
inline constexpr std::size_t kCentralDisk = 34;
inline constexpr std::size_t kCentralLocalOffset = 42;
inline constexpr std::size_t kEndDisk = 4;
inline constexpr std::size_t kEndEntriesOnDisk = 8;
inline constexpr std::size_t kEndEntries = 10;
inline constexpr std::size_t kEndDirectorySize = 12;
inline constexpr std::size_t kEndDirectoryOffset = 16;
inline constexpr std::size_t kEndCommentLength = 20;
}  // namespace field

/// A zip archive as bytes, with where its records start, for tests that forge fields in place.
struct BuiltArchive {
  std::string bytes;
  std::vector<std::size_t> localHeaders;
  std::vector<std::size_t> centralHeaders;
  std::size_t endRecord = 0;

  std::uint32_t get32(std::size_t at) const;
  void set16(std::size_t at, std::uint16_t value);
  void set32(std::size_t at, std::uint32_t value);
};

/// A single-disk zip archive of `entries` in order, then its central directory and end record with `comment`.
BuiltArchive buildZipArchive(const std::vector<BuiltEntry>& entries, const std::string& comment = "");

/// `data` as a raw deflate stream (no zlib header), as zip entries hold it.
std::string rawDeflate(const std::string& data);

}  // namespace opc::zippackage::testing
