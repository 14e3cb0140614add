/*
 * Turns the central directory of a zip file into a list of entries, refusing the file at the first
 * disagreement between its records. The end record is searched backwards from the end of the file
 * and gives the directory's place and entry count. Each directory record is then parsed and at
 * once compared with its local header, which also yields the data offset and the span the entry
 * takes up. Once all spans are known they are checked for overlaps. One scratch buffer serves the
 * reads, so a view must be used up, or its values copied, before the next `bytesAt`.
 */
#include "qvopczippackage/detail/ZipDirectory.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "qvopczippackage/detail/ZipFormatError.h"

namespace opc::zippackage::detail {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr std::size_t kCentralBytes = 46;
constexpr std::size_t kLocalBytes = 30;
constexpr std::size_t kLargestComment = 0xFFFF;
// A data descriptor holds at least the CRC and both sizes.
constexpr std::uint64_t kSmallestDescriptorBytes = 12;

// Little-endian, as zip stores its numbers: bytes 0x50 0x4B give 0x4B50. The index is not checked,
// so the caller must know that both bytes are there.
std::uint16_t read16(Bytes bytes, std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); }

std::uint32_t read32(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(read16(bytes, at)) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}

std::string_view textOf(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

[[noreturn]] void inconsistent(const std::string& why) { throw ZipFormatError("Zip archive inconsistent: " + why); }

[[noreturn]] void zip64Refused() { throw ZipFormatError("ZIP64 archives are not supported"); }

[[noreturn]] void multiDiskRefused() { throw ZipFormatError("Multi-disk zip archives not supported"); }

std::string entryText(std::size_t index) { return "entry " + std::to_string(index); }

// Extra fields are a sequence of a tag, a length and that many bytes, filling the field exactly.
bool extraFieldsWellFormed(Bytes extra) {
  // A length that runs past the field leaves `at` beyond its size, and one to three spare bytes
  // leave it short, so the comparison at the end catches both. In a field of 9 bytes, a first
  // length of 5 gives 9 and passes, while 4 gives 8 and fails.
  std::size_t at = 0;
  while (at + 4 <= extra.size()) {
    at += 4 + read16(extra, at + 2);
  }
  return at == extra.size();
}

// The end record: the last one whose comment ends the file.
struct EndRecord {
  std::uint64_t offset = 0;
  std::uint16_t entryCount = 0;
  std::uint32_t directorySize = 0;
  std::uint32_t directoryOffset = 0;
};

EndRecord findEndRecord(ZipArchiveFile& file) {
  if (file.size() < kEndBytes) {
    throw ZipFormatError("Not a zip archive");
  }
  // At most 22 + 65,535 = 65,557 bytes, which the tail held by ZipArchiveFile covers, so the
  // search needs no further read.
  const std::uint64_t searched = std::min<std::uint64_t>(file.size(), kEndBytes + kLargestComment);
  const std::uint64_t searchStart = file.size() - searched;
  std::vector<std::uint8_t> scratch;
  const Bytes tail = file.bytesAt(searchStart, searched, scratch);
  bool signatureSeen = false;
  // Starts at the last offset where a whole end record fits. Decrementing in the condition lets
  // offset 0 be tried without the unsigned index wrapping: with 22 bytes the start value is 1 and
  // just offset 0 is tried.
  for (std::size_t at = tail.size() - kEndBytes + 1; at-- > 0;) {
    if (read32(tail, at) != kEndSignature) {
      continue;
    }
    signatureSeen = true;
    // The signature may also occur by chance inside a comment, so a match counts only if its
    // comment length leads exactly to the end of the file.
    if (at + kEndBytes + read16(tail, at + 20) != tail.size()) {
      continue;
    }
    if (read16(tail, at + 4) != 0 || read16(tail, at + 6) != 0) {
      multiDiskRefused();
    }
    EndRecord end{searchStart + at, read16(tail, at + 10), read32(tail, at + 12), read32(tail, at + 16)};
    // A field with all bits set is the zip format's sign that the real value is in a ZIP64 record.
    if (end.entryCount == 0xFFFF || end.directorySize == 0xFFFFFFFF || end.directoryOffset == 0xFFFFFFFF) {
      zip64Refused();
    }
    if (read16(tail, at + 8) != end.entryCount) {
      multiDiskRefused();
    }
    // Summed in 64 bits, as the two 32-bit values could wrap. Equality also rules out data put in
    // front of the archive without adjusting its offsets, because the sum then falls short of the
    // record.
    if (std::uint64_t{end.directoryOffset} + end.directorySize != end.offset) {
      if (std::uint64_t{end.directoryOffset} + end.directorySize > end.offset) {
        inconsistent("the central directory reaches beyond its end record");
      }
      // The ZIP64 locator sits directly before the end record, so it can explain the gap even when
      // no field above has all bits set.
      if (at >= kZip64LocatorBytes && read32(tail, at - kZip64LocatorBytes) == kZip64LocatorSignature) {
        zip64Refused();
      }
      inconsistent("the central directory does not end at its end record");
    }
    return end;
  }
  if (signatureSeen) {
    inconsistent("the comment of the end record does not end the file");
  }
  throw ZipFormatError("Not a zip archive");
}

// What of an entry its local header repeats.
struct HeaderFields {
  std::uint16_t versionNeeded = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t modified = 0;  // DOS time and date, compared, never converted
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;

  // `bytes` at the version needed to extract, which both headers start alike.
  static HeaderFields at(Bytes bytes, std::size_t versionAt) {
    // The order must follow the members' declaration. With `versionAt` 4 (local) the CRC is read
    // at 14, with 6 (central) at 16.
    return {read16(bytes, versionAt),     read16(bytes, versionAt + 2),  read16(bytes, versionAt + 4),
            read32(bytes, versionAt + 6), read32(bytes, versionAt + 10), read32(bytes, versionAt + 14),
            read32(bytes, versionAt + 18)};
  }
};

// Where an entry's local header, data and data descriptor lie.
struct EntrySpan {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::size_t index = 0;
};

// Checks the local header of `entry` against its central fields; sets the entry's data offset and returns its span.
EntrySpan checkLocalHeader(ZipArchiveFile& file, std::size_t index, std::uint64_t localOffset,
                           const HeaderFields& central, ZipEntry& entry, std::uint64_t directoryOffset,
                           std::vector<std::uint8_t>& scratch) {
  // The first test keeps the subtraction from wrapping; the second leaves room for the fixed part
  // of the header.
  if (localOffset > directoryOffset || directoryOffset - localOffset < kLocalBytes) {
    inconsistent("the local header of " + entryText(index) + " is not before the central directory");
  }
  const Bytes header = file.bytesAt(localOffset, kLocalBytes, scratch);
  if (read32(header, 0) != kLocalSignature) {
    inconsistent("no local header at the offset of " + entryText(index));
  }
  const HeaderFields local = HeaderFields::at(header, 4);
  // Both lengths are taken out here because the next `bytesAt` may overwrite the scratch buffer
  // that `header` views.
  const std::uint64_t variableBytes = std::uint64_t{read16(header, 26)} + read16(header, 28);
  const std::uint16_t nameBytes = read16(header, 26);
  const std::uint64_t dataOffset = localOffset + kLocalBytes + variableBytes;
  if (dataOffset > directoryOffset) {
    inconsistent("the local header of " + entryText(index) + " runs into the central directory");
  }
  const bool sizesFollow = (local.flags & kDataDescriptorFlag) != 0;
  const bool sameSizes = local.crc == central.crc && local.compressedSize == central.compressedSize &&
                         local.uncompressedSize == central.uncompressedSize;
  // A writer that streams its output does not know these values yet and leaves all three zero.
  // That is accepted only with the descriptor flag; a partly filled set has to match the
  // directory.
  const bool sizesLeftOut = sizesFollow && local.crc == 0 && local.compressedSize == 0 && local.uncompressedSize == 0;
  if (local.versionNeeded != central.versionNeeded || local.flags != central.flags || local.method != central.method ||
      local.modified != central.modified || (!sameSizes && !sizesLeftOut)) {
    inconsistent("the local header of " + entryText(index) + " does not match its directory entry");
  }
  const Bytes variable = file.bytesAt(localOffset + kLocalBytes, variableBytes, scratch);
  if (textOf(variable.first(nameBytes)) != entry.storedName) {
    inconsistent("the local header of " + entryText(index) + " holds another name");
  }
  if (!extraFieldsWellFormed(variable.subspan(nameBytes))) {
    inconsistent("the local header of " + entryText(index) + " has a malformed extra field");
  }
  // The descriptor's signature is optional, so only the bytes that are there without it are
  // counted.
  const std::uint64_t descriptorBytes = sizesFollow ? kSmallestDescriptorBytes : 0;
  if (entry.compressedSize + descriptorBytes > directoryOffset - dataOffset) {
    inconsistent("the data of " + entryText(index) + " runs into the central directory");
  }
  entry.dataOffset = dataOffset;
  return {localOffset, dataOffset + entry.compressedSize + descriptorBytes, index};
}

// Sorted by start, an overlap of any two spans also shows between neighbours, so one pass is
// enough. Touching spans pass (end 100, start 100), while two entries sharing a local header have
// equal starts and are refused. Sorting loses the directory order, hence the index kept in each
// span for the message.
void checkSpansApart(std::vector<EntrySpan>& spans) {
  std::sort(spans.begin(), spans.end(), [](const EntrySpan& a, const EntrySpan& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].start < spans[i - 1].end) {
      inconsistent(entryText(spans[i - 1].index) + " and " + entryText(spans[i].index) + " overlap");
    }
  }
}

}  // namespace

std::vector<ZipEntry> readZipDirectory(ZipArchiveFile& file) {
  const EndRecord end = findEndRecord(file);
  std::vector<ZipEntry> entries;
  // `findEndRecord` refuses 0xFFFF, so even a false count reserves room for no more than 65,534
  // entries.
  entries.reserve(end.entryCount);
  std::vector<EntrySpan> spans;
  spans.reserve(end.entryCount);
  std::vector<std::uint8_t> scratch;
  std::uint64_t at = end.directoryOffset;
  for (std::size_t index = 0; index < end.entryCount; ++index) {
    // `at` cannot pass `end.offset`: the directory's offset and size add up to it, and each step
    // forward is checked first, so this subtraction does not wrap.
    if (end.offset - at < kCentralBytes) {
      inconsistent("the central directory holds fewer entries than its end record counts");
    }
    const Bytes fixed = file.bytesAt(at, kCentralBytes, scratch);
    if (read32(fixed, 0) != kCentralSignature) {
      inconsistent("the central directory holds fewer entries than its end record counts");
    }
    const HeaderFields central = HeaderFields::at(fixed, 6);
    const std::uint16_t nameBytes = read16(fixed, 28);
    const std::uint16_t extraBytes = read16(fixed, 30);
    const std::uint64_t variableBytes = std::uint64_t{nameBytes} + extraBytes + read16(fixed, 32);
    const std::uint16_t disk = read16(fixed, 34);
    const std::uint32_t localOffset = read32(fixed, 42);
    // The disk number is tested here before it is compared with 0, so that 0xFFFF is reported as
    // ZIP64 and not as a multi-disk archive.
    if (central.compressedSize == 0xFFFFFFFF || central.uncompressedSize == 0xFFFFFFFF || localOffset == 0xFFFFFFFF ||
        disk == 0xFFFF) {
      zip64Refused();
    }
    if (disk != 0) {
      multiDiskRefused();
    }
    if (end.offset - at - kCentralBytes < variableBytes) {
      inconsistent("the directory record of " + entryText(index) + " is truncated");
    }
    // Name, extra field and comment follow in this order. The comment must fit in the directory
    // too, but its content is not looked at.
    const Bytes variable = file.bytesAt(at + kCentralBytes, variableBytes, scratch);
    if (!extraFieldsWellFormed(variable.subspan(nameBytes, extraBytes))) {
      inconsistent(entryText(index) + " has a malformed extra field");
    }
    ZipEntry& entry = entries.emplace_back();
    // Copies the bytes, which `checkLocalHeader` needs: it compares this name after reusing the
    // scratch buffer.
    entry.storedName = textOf(variable.first(nameBytes));
    entry.flags = central.flags;
    entry.method = central.method;
    entry.crc = central.crc;
    entry.compressedSize = central.compressedSize;
    entry.uncompressedSize = central.uncompressedSize;
    at += kCentralBytes + variableBytes;
    spans.push_back(checkLocalHeader(file, index, localOffset, central, entry, end.directoryOffset, scratch));
  }
  // Leftover bytes could be records that a reader going by the directory's size would see and this
  // one would not.
  if (at != end.offset) {
    inconsistent("the central directory holds more than the " + std::to_string(end.entryCount) +
                 " entries its end record counts");
  }
  checkSpansApart(spans);
  return entries;
}

}  // namespace opc::zippackage::detail
