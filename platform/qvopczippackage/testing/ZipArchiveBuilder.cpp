/*
 * Builds a zip archive in memory, byte by byte, and records where its headers lie so that a caller
 * can alter fields afterwards. One pass over the entries writes each local header and its data to
 * the archive while collecting the directory records in a second string. That string is appended
 * after the last entry, followed by the end record. Sizes and offsets are written as 32-bit and
 * counts as 16-bit values, without ZIP64 records.
 */
#include "qvopczippackage/testing/ZipArchiveBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace opc::zippackage::testing {
namespace {

void append16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void append32(std::string& out, std::uint32_t value) {
  append16(out, value & 0xFFFF);
  append16(out, value >> 16);
}

std::uint32_t crcOf(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

// Takes the highest byte first, so the stored bytes 50 4B 05 06 give 0x06054b50. The unsigned cast
// keeps bytes from 0x80 up from being sign-extended over the others, and `at` throws
// std::out_of_range past the end.
std::uint32_t BuiltArchive::get32(std::size_t at) const {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  }
  return value;
}

void BuiltArchive::set16(std::size_t at, std::uint16_t value) {
  bytes.at(at) = static_cast<char>(value & 0xFF);
  bytes.at(at + 1) = static_cast<char>(value >> 8);
}

void BuiltArchive::set32(std::size_t at, std::uint32_t value) {
  set16(at, static_cast<std::uint16_t>(value & 0xFFFF));
  set16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

BuiltArchive buildZipArchive(const std::vector<BuiltEntry>& entries, const std::string& comment) {
  BuiltArchive archive;
  std::string central;
  for (const BuiltEntry& entry : entries) {
    // Ready-made compressed bytes go in unchanged, whatever the method. The CRC and the
    // uncompressed size still come from `entry.data`, so they can differ from what those bytes
    // inflate to.
    const std::string stored =
        entry.compressed ? *entry.compressed : (entry.deflated ? rawDeflate(entry.data) : entry.data);
    const std::uint32_t crc = crcOf(entry.data);
    const auto flags = static_cast<std::uint16_t>(entry.flags | (entry.dataDescriptor ? 0x0008 : 0));
    const std::uint16_t method = entry.deflated ? 8 : 0;
    const auto local = static_cast<std::uint32_t>(archive.bytes.size());
    // The fields from the version needed to extract to the name's length, alike in both headers.
    std::string common;
    append16(common, 20);
    append16(common, flags);
    append16(common, method);
    append32(common, 0x5A3C6E21);  // a DOS time and date
    std::string sizes;
    append32(sizes, crc);
    append32(sizes, static_cast<std::uint32_t>(stored.size()));
    append32(sizes, static_cast<std::uint32_t>(entry.data.size()));

    archive.localHeaders.push_back(local);
    append32(archive.bytes, 0x04034b50);
    archive.bytes += common;
    // Twelve zero bytes stand in for the CRC and both sizes, which then follow the data; the
    // directory record holds the real values either way.
    archive.bytes += entry.dataDescriptor ? std::string(12, '\0') : sizes;
    append16(archive.bytes, static_cast<std::uint32_t>(entry.name.size()));
    append16(archive.bytes, 0);
    archive.bytes += entry.name;
    archive.bytes += stored;
    if (entry.dataDescriptor) {
      append32(archive.bytes, 0x08074b50);
      archive.bytes += sizes;
    }

    // Relative to the directory for now, as its place is known only after the last entry; the loop
    // below shifts these offsets.
    archive.centralHeaders.push_back(central.size());
    append32(central, 0x02014b50);
    append16(central, 0x031E);  // made by Unix, version 3.0
    central += common;
    central += sizes;
    append16(central, static_cast<std::uint32_t>(entry.name.size()));
    append16(central, 0);  // extra field
    append16(central, 0);  // comment
    append16(central, 0);  // disk
    append16(central, 0);  // internal attributes
    append32(central, 0);  // external attributes
    append32(central, local);
    central += entry.name;
  }
  const std::size_t directoryOffset = archive.bytes.size();
  for (std::size_t& at : archive.centralHeaders) {
    at += directoryOffset;
  }
  archive.bytes += central;
  archive.endRecord = archive.bytes.size();
  append32(archive.bytes, 0x06054b50);
  append16(archive.bytes, 0);
  append16(archive.bytes, 0);
  append16(archive.bytes, static_cast<std::uint32_t>(entries.size()));
  append16(archive.bytes, static_cast<std::uint32_t>(entries.size()));
  append32(archive.bytes, static_cast<std::uint32_t>(central.size()));
  append32(archive.bytes, static_cast<std::uint32_t>(directoryOffset));
  append16(archive.bytes, static_cast<std::uint32_t>(comment.size()));
  archive.bytes += comment;
  return archive;
}

std::string rawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits give raw deflate data without zlib header and trailer, the form zip
  // entries hold.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // `deflateBound` allows for the worst case, so a single call with Z_FINISH can complete the
  // stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(out.size() - stream.avail_out);
  // Released before the status is looked at, so that the throw below does not leak the stream's
  // state.
  deflateEnd(&stream);
  if (status != Z_STREAM_END) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

}  // namespace opc::zippackage::testing
