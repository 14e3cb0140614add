/*
 * Checks the zip package reader against archive files written to a scratch folder, both well
 * formed and forged. The archives come from the byte-level builder, whose recorded offsets let a
 * test overwrite single header fields, or from libzip as an independent writer. All but the last
 * test pass the file to one helper, which drains the items in order and turns a thrown
 * opc::Exception into text, so that content and failure can be compared as plain values. The last
 * test drives the package directly, because it closes it while an item stream is still open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qvi18n/i18n.h"
#include "qvopczippackage/ZipPhysicalPackage.h"
#include "qvopczippackage/testing/IncompressibleBytes.h"
#include "qvopczippackage/testing/ZipArchiveBuilder.h"
#include "support/testing/ScratchFolder.h"

namespace {

namespace zt = opc::zippackage::testing;
using opc::zippackage::InflateLimits;
using opc::zippackage::ZipPhysicalPackage;
using support::testing::ScratchFolder;
using support::testing::writeText;
using ::testing::HasSubstr;

using Items = std::vector<std::pair<std::string, std::string>>;

// Every item of the package at `path`, in order, read in reads of `chunk` bytes; or the failure of opening or
// reading it.
struct PackageContent {
  // Holds just the items read to their end before a failure; the item that failed is left out.
  Items items;
  // Stays empty when opening and reading both succeed, so comparing it with an empty string is the
  // success check.
  std::string failure;
};

// Reading stops at the first failure, so a fault in the second entry is reached only if the first
// one reads without error. Exceptions other than opc::Exception are not caught here and fail the
// calling test.
PackageContent readPackage(const std::string& path, std::size_t chunk = 4096, InflateLimits limits = {}) {
  PackageContent content;
  try {
    ZipPhysicalPackage package(fl::i18n::utf8_to_ustring(path), true, limits);
    package.open(opc::interfaces::OPEN_READ);
    std::vector<std::uint8_t> buffer(chunk);
    for (const std::string& name : package.itemNames()) {
      const std::unique_ptr<opc::InputStream> in = package.openItem(name);
      std::string bytes;
      // A count of zero ends the item. Faults that show only at the end of the data, such as a
      // wrong CRC, therefore have to be thrown by a read and not signalled by a short count.
      while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
        bytes.append(reinterpret_cast<const char*>(buffer.data()), count);
      }
      content.items.emplace_back(name, std::move(bytes));
    }
  } catch (const opc::Exception& e) {
    content.failure = e.what();
  }
  return content;
}

// Forty lines, 550 bytes in all: ten of 13 bytes and thirty of 14. The repetition lets deflate
// shrink it, and it fits a single 4096-byte read.
const std::string kText = [] {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "alpha text " + std::to_string(i) + "\n";
  return text;
}();

// Entry 0 is deflated and entry 1 is stored with 5 bytes; neither has flags or a data descriptor.
// The forgeries below address them by these indices and count on those forms. This constant has to
// stay below kText, since objects in one source file are initialized in order of definition.
const std::vector<zt::BuiltEntry> kTwoEntries = {{"a.txt", kText, true}, {"b.bin", "bravo", false}};

using Forge = std::function<void(zt::BuiltArchive&)>;

// Sets a 32-bit field of both headers of entry `index`.
Forge forgeBoth32(std::size_t index, std::size_t localField, std::size_t centralField, std::int64_t delta) {
  // Captures by value, because the returned function runs after these parameters are gone. Moving
  // both headers by the same delta keeps them in agreement, so the archive passes the comparison
  // of local header and directory entry and the fault shows at a later check.
  return [=](zt::BuiltArchive& a) {
    // The sum is formed in signed 64 bits and then cut to 32, so a negative delta works and a CRC
    // may wrap: a size of 5 with delta -1 becomes 4, and 0xFFFFFFFF with delta 1 becomes 0.
    a.set32(a.localHeaders[index] + localField,
            static_cast<std::uint32_t>(a.get32(a.localHeaders[index] + localField) + delta));
    a.set32(a.centralHeaders[index] + centralField,
            static_cast<std::uint32_t>(a.get32(a.centralHeaders[index] + centralField) + delta));
  };
}

// One forgery: the archive is built from the entries, then changed in place by forge, and reading
// it must fail with the given text.
struct HostileCase {
  const char* what;
  std::vector<zt::BuiltEntry> entries;
  Forge forge;
  std::string failure;  // held by the text of the failure
};

// Start of the failures raised when the archive as a whole is refused. The test also uses it as a
// marker: an expected text that begins with it is compared in full and not just searched for.
const std::string kRefused = "cannot be opened as a zip file: ";
// Begins with kRefused, so these cases get the full comparison too. It is built from that constant
// and must be defined after it.
const std::string kInconsistent = kRefused + "Zip archive inconsistent: ";

// The cases run roughly from the end record through the directory and the local headers to the
// data of single items. To reach a later check, a forgery must leave everything tested earlier
// consistent, which is why several cases change two fields at once.
std::vector<HostileCase> hostileCases() {
  using namespace zt::field;
  // For cases whose fault is already in the entries handed to the builder.
  const auto none = [](zt::BuiltArchive&) {};
  return {
      {"a text file", kTwoEntries, [](zt::BuiltArchive& a) { a.bytes = "not a zip file"; },
       kRefused + "Not a zip archive"},
      {"an empty file", kTwoEntries, [](zt::BuiltArchive& a) { a.bytes.clear(); }, kRefused + "Not a zip archive"},
      {"an end record cut short", kTwoEntries, [](zt::BuiltArchive& a) { a.bytes.resize(a.bytes.size() - 5); },
       kRefused + "Not a zip archive"},
      {"a comment length beyond the file", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.endRecord + kEndCommentLength, 5); },
       kInconsistent + "the comment of the end record does not end the file"},
      {"bytes after the comment", kTwoEntries, [](zt::BuiltArchive& a) { a.bytes += "junk"; },
       kInconsistent + "the comment of the end record does not end the file"},
      {"a central directory offset beyond the file", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.endRecord + kEndDirectoryOffset, 0x7FFFFFFF); },
       kInconsistent + "the central directory reaches beyond its end record"},
      {"a central directory overlapping the end record", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // The directory normally ends exactly where the end record starts, so one byte more makes
         // it reach into that record.
         a.set32(a.endRecord + kEndDirectorySize, a.get32(a.endRecord + kEndDirectorySize) + 1);
       },
       kInconsistent + "the central directory reaches beyond its end record"},
      {"a central directory ending before the end record", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // One byte less leaves a gap of one byte between the directory and the end record.
         a.set32(a.endRecord + kEndDirectorySize, a.get32(a.endRecord + kEndDirectorySize) - 1);
       },
       kInconsistent + "the central directory does not end at its end record"},
      {"more entries counted than the directory holds", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // Both counts have to change together: if they differ, the archive is refused as
         // multi-disk before the number of directory records matters.
         a.set16(a.endRecord + kEndEntriesOnDisk, 3);
         a.set16(a.endRecord + kEndEntries, 3);
       },
       kInconsistent + "the central directory holds fewer entries than its end record counts"},
      {"fewer entries counted than the directory holds", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // Again both counts, so that they agree with each other and only disagree with the two
         // records present.
         a.set16(a.endRecord + kEndEntriesOnDisk, 1);
         a.set16(a.endRecord + kEndEntries, 1);
       },
       kInconsistent + "the central directory holds more than the 1 entries its end record counts"},
      {"entries on this disk other than in all", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.endRecord + kEndEntriesOnDisk, 1); },
       kRefused + "Multi-disk zip archives not supported"},
      {"a second disk", kTwoEntries, [](zt::BuiltArchive& a) { a.set16(a.endRecord + kEndDisk, 1); },
       kRefused + "Multi-disk zip archives not supported"},
      {"an entry on another disk", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.centralHeaders[1] + kCentralDisk, 1); },
       kRefused + "Multi-disk zip archives not supported"},
      {"a ZIP64 directory offset", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.endRecord + kEndDirectoryOffset, 0xFFFFFFFF); },
       kRefused + "ZIP64 archives are not supported"},
      {"a ZIP64 locator before the end record", kTwoEntries,
       [](zt::BuiltArchive& a) { a.bytes.insert(a.endRecord, std::string("PK\x06\x07", 4) + std::string(16, '\0')); },
       kRefused + "ZIP64 archives are not supported"},
      {"ZIP64 entry sizes", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.centralHeaders[0] + kCentralUncompressedSize, 0xFFFFFFFF); },
       kRefused + "ZIP64 archives are not supported"},
      {"a directory record cut short", kTwoEntries, [](zt::BuiltArchive& a) { a.set16(a.centralHeaders[1] + 28, 200); },
       kInconsistent + "the directory record of entry 1 is truncated"},
      {"a malformed extra field", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.centralHeaders[0] + kCentralExtraLength, 3); },
       kInconsistent + "entry 0 has a malformed extra field"},
      {"no local header at its offset", kTwoEntries, [](zt::BuiltArchive& a) { a.set32(a.localHeaders[1], 0); },
       kInconsistent + "no local header at the offset of entry 1"},
      {"a local header offset at the central directory", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // The boundary value: the start of the directory is the first offset that no longer lies
         // before it.
         a.set32(a.centralHeaders[0] + kCentralLocalOffset, a.get32(a.endRecord + kEndDirectoryOffset));
       },
       kInconsistent + "the local header of entry 0 is not before the central directory"},
      {"a local header with another name", kTwoEntries,
       [](zt::BuiltArchive& a) { a.bytes[a.localHeaders[0] + kLocalName] = 'x'; },
       kInconsistent + "the local header of entry 0 holds another name"},
      {"a local header with another method", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.localHeaders[0] + kLocalMethod, 0); },
       kInconsistent + "the local header of entry 0 does not match its directory entry"},
      {"a local header with other flags", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set16(a.localHeaders[1] + kLocalFlags, 0x0800); },
       kInconsistent + "the local header of entry 1 does not match its directory entry"},
      {"a local header with another CRC", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.localHeaders[0] + kLocalCrc, 1); },
       kInconsistent + "the local header of entry 0 does not match its directory entry"},
      {"a local header with another compressed size", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.localHeaders[0] + kLocalCompressedSize, 3); },
       kInconsistent + "the local header of entry 0 does not match its directory entry"},
      {"a local header with another size", kTwoEntries,
       [](zt::BuiltArchive& a) { a.set32(a.localHeaders[1] + kLocalUncompressedSize, 4); },
       kInconsistent + "the local header of entry 1 does not match its directory entry"},
      {"a local header leaving out its sizes without a data descriptor", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // Zeros in these three fields are what a local header holds when a data descriptor
         // follows. Without flag bit 3 they are not excused and count as a mismatch with the
         // directory entry.
         for (const std::size_t field : {kLocalCrc, kLocalCompressedSize, kLocalUncompressedSize}) {
           a.set32(a.localHeaders[0] + field, 0);
         }
       },
       kInconsistent + "the local header of entry 0 does not match its directory entry"},
      {"two entries sharing a local header",
       {{"a.txt", kText}, {"a.txt", kText}},
       [](zt::BuiltArchive& a) {
         // Both entries have the same name and data, so the shared local header matches either
         // directory entry and the overlap is the only thing left to refuse.
         a.set32(a.centralHeaders[1] + kCentralLocalOffset, static_cast<std::uint32_t>(a.localHeaders[0]));
       },
       kInconsistent + "entry 0 and entry 1 overlap"},
      {"data running over the next local header", kTwoEntries,
       forgeBoth32(0, kLocalCompressedSize, kCentralCompressedSize, 8), kInconsistent + "entry 0 and entry 1 overlap"},
      {"a data descriptor over the next local header", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // Bit 3 set in both headers promises a descriptor after the data of entry 0. The builder
         // wrote none, so the bytes it would occupy already belong to the local header of entry 1.
         a.set16(a.localHeaders[0] + kLocalFlags, 0x0008);
         a.set16(a.centralHeaders[0] + kCentralFlags, 0x0008);
       },
       kInconsistent + "entry 0 and entry 1 overlap"},
      {"data running into the central directory", kTwoEntries,
       forgeBoth32(1, kLocalCompressedSize, kCentralCompressedSize, 8),
       kInconsistent + "the data of entry 1 runs into the central directory"},
      {"an encrypted entry",
       {{"a.txt", kText, true, false, 0x0001}},
       none,
       "zip item \"a.txt\" cannot be opened: Encryption method not supported"},
      {"an unknown method", kTwoEntries,
       [](zt::BuiltArchive& a) {
         // Set in both headers so that they agree. The archive then opens, a.txt reads normally,
         // and the failure comes from b.bin alone.
         a.set16(a.localHeaders[1] + kLocalMethod, 12);
         a.set16(a.centralHeaders[1] + kCentralMethod, 12);
       },
       "zip item \"b.bin\" cannot be opened: Compression method not supported"},
      {"a deflated entry with another CRC", kTwoEntries, forgeBoth32(0, kLocalCrc, kCentralCrc, 1),
       "zip item \"a.txt\" cannot be read: CRC error"},
      {"a stored entry with another CRC", kTwoEntries, forgeBoth32(1, kLocalCrc, kCentralCrc, 1),
       "zip item \"b.bin\" cannot be read: CRC error"},
      {"a deflate stream cut short",
       {{"a.txt", kText, true, false, 0, zt::rawDeflate(kText).substr(0, 40)}},
       none,
       "zip item \"a.txt\" cannot be read: Compressed data invalid: the deflate stream is truncated"},
      {"a corrupt deflate stream",
       {{"a.txt", kText, true, false, 0, std::string(8, '\xff')}},
       none,
       "zip item \"a.txt\" cannot be read: Compressed data invalid: invalid block type"},
      {"bytes after the deflate stream",
       {{"a.txt", kText, true, false, 0, zt::rawDeflate(kText) + "xyz"}},
       none,
       "zip item \"a.txt\" cannot be read: Compressed data invalid: data follows the end of the deflate stream"},
      {"a deflated entry declaring fewer bytes than it holds", kTwoEntries,
       forgeBoth32(0, kLocalUncompressedSize, kCentralUncompressedSize, -1),
       "zip item \"a.txt\" holds more data than its declared size"},
      {"a deflated entry declaring more bytes than it holds", kTwoEntries,
       forgeBoth32(0, kLocalUncompressedSize, kCentralUncompressedSize, 1),
       "zip item \"a.txt\" holds less data than its declared size"},
      {"a stored entry declaring fewer bytes than it holds", kTwoEntries,
       forgeBoth32(1, kLocalUncompressedSize, kCentralUncompressedSize, -1),
       "zip item \"b.bin\" holds more data than its declared size"},
      {"a stored entry declaring more bytes than it holds", kTwoEntries,
       forgeBoth32(1, kLocalUncompressedSize, kCentralUncompressedSize, 1),
       "zip item \"b.bin\" holds less data than its declared size"},
      {"a name flagged as UTF-8 that is not",
       {{"\xff.txt", "x", false, false, 0x0800}},
       none,
       "entry 0 has no readable name"},
      {"a name holding a NUL byte", {{std::string("a\0b", 3), "x", false}}, none, "entry 0 has no readable name"},
  };
}

// Forged archives are refused with a text that says why, at open when their directory is at fault, and a forged
// size never lets a reader take more or fewer bytes than declared.
TEST(ZipPhysicalPackageTest, HostileArchivesAreRefused) {
  const ScratchFolder folder("zip-package-test-");
  const std::string path = folder.file("hostile.zip");
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.what);
    // Built afresh for each case, since a forgery alters the bytes and its offsets hold only for
    // the archive they were recorded for.
    zt::BuiltArchive archive = zt::buildZipArchive(c.entries);
    c.forge(archive);
    writeText(path, archive.bytes);
    // Reading one byte at a time spreads kText over 550 reads, so size and CRC checks must carry
    // their state from call to call; with 4096 the whole item fits one buffer. Both ways must
    // report the same failure.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
      const PackageContent content = readPackage(path, chunk);
      EXPECT_THAT(content.failure, HasSubstr(c.failure));
      // Refusals of the whole archive must name the file in quotes, followed by exactly the
      // expected text. Failures of single items and of entry names are matched by the substring
      // above only.
      if (c.failure.starts_with(kRefused)) {
        EXPECT_EQ(content.failure, "\"" + path + "\" " + c.failure);
      }
    }
  }
}

// Archives written byte by byte in forms libzip does not write: data descriptors, comments, names in code page 437.
TEST(ZipPhysicalPackageTest, ReadsWhatTheFormatAllows) {
  const ScratchFolder folder("zip-package-test-");
  const std::string path = folder.file("valid.zip");
  // The expected items carry names in UTF-8, whatever encoding the archive stores.
  struct ValidCase {
    const char* what;
    std::vector<zt::BuiltEntry> entries;
    std::string comment;
    Items items;
  };
  // The comment case begins its comment with the signature of an end record, so a search from the
  // end of the file meets that false match before the real record. In the name cases, 0x81 and
  // 0x01 without the UTF-8 flag must come out as the code page 437 characters, while the unflagged
  // pair 0xC3 0xA9 is valid UTF-8 and must stay as it is. Some literals are split because a hex
  // escape would otherwise swallow the letters "be" that follow it.
  const ValidCase cases[] = {
      {"no entries", {}, "", {}},
      {"data descriptors",
       {{"a.txt", kText, true, true}, {"b.bin", "bravo", false, true}, {"c", "", true, true}},
       "",
       {{"a.txt", kText}, {"b.bin", "bravo"}, {"c", ""}}},
      {"a comment", kTwoEntries, "PK\x05\x06" + std::string(300, 'c'), {{"a.txt", kText}, {"b.bin", "bravo"}}},
      {"names in code page 437 and UTF-8",
       {{"\x81"
         "ber\x01.txt",
         "1", false},
        {"\xc3\xa4.txt", "2", false, false, 0x0800},
        {"\xc3\xa9", "3", false}},
       "",
       {{"\xc3\xbc"
         "ber\xe2\x98\xba.txt",
         "1"},
        {"\xc3\xa4.txt", "2"},
        {"\xc3\xa9", "3"}}},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(path, zt::buildZipArchive(c.entries, c.comment).bytes);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
      const PackageContent content = readPackage(path, chunk);
      EXPECT_EQ(content.failure, "");
      EXPECT_EQ(content.items, c.items);
    }
  }
}

// Writes the entries with libzip: deflated unless stored is set, a name ending in '/' as a folder.
void writeWithLibzip(const std::string& path, const std::vector<zt::BuiltEntry>& entries, const std::string& comment) {
  int error = 0;
  // ZIP_TRUNCATE drops what the file held before, which matters because the caller writes the same
  // path once for each comment.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const zt::BuiltEntry& entry : entries) {
    // A folder is added by name alone; any data in its entry is ignored.
    if (entry.name.ends_with('/')) {
      ASSERT_GE(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << zip_strerror(archive);
      continue;
    }
    // The last argument, 0, leaves the buffer owned by the caller. libzip does not copy it, so the
    // entries must stay alive and unchanged until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << zip_strerror(archive);
    // The final 0 selects the default compression level.
    ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                       entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0),
              0);
  }
  ASSERT_EQ(zip_set_archive_comment(archive, comment.data(), static_cast<zip_uint16_t>(comment.size())), 0);
  // libzip compresses and writes the archive only here, so errors in the data or the file surface
  // at this call and not when entries are added.
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// What libzip writes reads back byte for byte, in reads of any size, also where items lie beyond the end of the file
// that the reader holds.
TEST(ZipPhysicalPackageTest, ReadsArchivesWrittenByLibzip) {
  const ScratchFolder folder("zip-package-test-");
  const std::string path = folder.file("libzip.zip");
  // The stored copy alone puts 300,000 bytes between the entries before it and the end of the
  // file.
  const std::string noise = zt::incompressibleBytes(300000);
  const std::vector<zt::BuiltEntry> entries = {
      {"empty-stored", "", false},
      {"empty-deflated", "", true},
      {"text.txt", kText, true},
      {"folder/", "", true},
      {"folder/noise-stored.bin", noise, false},
      {"folder/noise-deflated.bin", noise, true},
      {"zeros.bin", std::string(3 << 20, '\0'), true},
      {"\xc3\xa4.txt", "umlaut", true},
  };
  Items expected;
  // The folder is expected as an item of its own with no bytes, so its entry above must keep empty
  // data.
  for (const zt::BuiltEntry& entry : entries) expected.emplace_back(entry.name, entry.data);
  for (const std::string& comment : {std::string(), std::string("a comment")}) {
    SCOPED_TRACE(comment);
    // A fatal assertion inside returns from that function only; the reads below still run
    // afterwards.
    writeWithLibzip(path, entries, comment);
    InflateLimits limits;
    // The 3 MiB of zeros deflate by a factor of about a thousand, and the test expects every byte
    // back, so the ratio must not be limited here.
    limits.maxRatio = 0;
    // Seven does not divide the larger sizes, so items end in a partial read: 300,000 bytes leave
    // a last read of 1. One MiB takes the noise in a single buffer, but the zeros still need
    // several reads.
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
      SCOPED_TRACE(chunk);
      const PackageContent content = readPackage(path, chunk, limits);
      EXPECT_EQ(content.failure, "");
      // Compared as a bool so that a mismatch does not print megabytes of item data.
      EXPECT_TRUE(content.items == expected);
    }
  }
}

// An item stream keeps reading after its package closes, as the package's callers expect of a stream.
TEST(ZipPhysicalPackageTest, AnItemOutlivesItsPackage) {
  const ScratchFolder folder("zip-package-test-");
  const std::string path = folder.file("package.zip");
  writeText(path, zt::buildZipArchive(kTwoEntries).bytes);
  ZipPhysicalPackage package(fl::i18n::utf8_to_ustring(path), true);
  package.open(opc::interfaces::OPEN_READ);
  // Opened before the package closes but read only afterwards, so the stream must hold on to
  // whatever it needs from the file.
  const std::unique_ptr<opc::InputStream> in = package.openItem("a.txt");
  package.close();
  // One byte more than the item holds, so a read that returns too much would show in the count.
  // The single call must deliver all 550 bytes although 551 are asked for.
  std::string bytes(kText.size() + 1, '\0');
  EXPECT_EQ(in->read(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), kText.size());
  EXPECT_EQ(bytes.substr(0, kText.size()), kText);
}

}  // namespace
