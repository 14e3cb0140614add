#include <gtest/gtest.h>

#include "installer/file_manifest/FileManifestGenerator.h"
#include "installer/file_manifest/detail/ManifestChecksum.h"

namespace {

using install::file_manifest::detail::manifestChecksum;

// 0xCBF43926 is the standard check value of CRC-32/ISO-HDLC (IEEE 802.3, zlib) for "123456789".
// The manifest checksum feeds every line with its line feed, so a one-line text is compared with
// zlib's CRC of the same bytes.
TEST(ManifestChecksum, IsStandardCrc32) {
  install::file_manifest::detail::Crc32 crc;
  crc.process_bytes("123456789", 9);
  EXPECT_EQ(crc.checksum(), 0xCBF43926u);
  EXPECT_EQ(manifestChecksum("123456789\n"), 3759241047u);  // zlib.crc32(b"123456789\n")
}

TEST(ManifestChecksum, LineEndingsReduceToLineFeeds) {
  const std::uint32_t reference = manifestChecksum("one\ntwo\n");
  EXPECT_EQ(manifestChecksum("one\r\ntwo\r\n"), reference);
  EXPECT_EQ(manifestChecksum("one\ntwo"), reference);
  EXPECT_EQ(manifestChecksum("one\r\ntwo\r"), reference);
  EXPECT_NE(manifestChecksum("one\n\ntwo\n"), reference);
  EXPECT_NE(manifestChecksum("one\r\r\ntwo\n"), reference);
  EXPECT_NE(manifestChecksum("onE\ntwo\n"), reference);
  EXPECT_EQ(install::file_manifest::detail::checksumText(0), "0");
  EXPECT_EQ(install::file_manifest::detail::checksumText(4294967295u), "4294967295");
}

TEST(ManifestChecksum, WriterUsesTheSameRule) {
  const install::file_manifest::FileManifestGenerator generator;
  EXPECT_EQ(generator.getFileChecksum("one\r\ntwo\r\n"), manifestChecksum("one\ntwo\n"));
}

}  // namespace
