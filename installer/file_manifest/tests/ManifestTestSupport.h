#pragma once

#include <gtest/gtest.h>

#include <boost/crc.hpp>
#include <filesystem>
#include <string>

#include "installer/file_manifest/FileManifest.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace manifest_test {

namespace stdfs = std::filesystem;

using support::testing::readText;
using support::testing::writeText;

/// A private folder per test; TMPDIR points into it so that temporary folders can be counted.
class ManifestFolderTest : public ::testing::Test {
 protected:
  ManifestFolderTest() { stdfs::create_directories(m_root / "tmp"); }

  std::u16string folder(const std::string& name) const { return utf16((m_root / name).string()); }
  std::string manifestPath(const std::string& name) const { return (m_root / name / "FileManifest.xml").string(); }
  std::size_t temporaryFolderCount() const {
    return static_cast<std::size_t>(std::distance(stdfs::directory_iterator(m_root / "tmp"), {}));
  }

  static std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

  support::testing::ScratchFolder m_scratch{"filemanifest-"};
  const stdfs::path m_root = m_scratch.path();
  support::testing::ScopedEnvironmentVariable m_tmpdir{"TMPDIR", (m_root / "tmp").string()};
};

/// The text with "PLACEHOLDER" replaced by the plain CRC-32 of the text (line feeds only).
inline std::string sealed(std::string text) {
  boost::crc_32_type crc;
  crc.process_bytes(text.data(), text.size());
  text.replace(text.find("PLACEHOLDER"), 11, std::to_string(crc.checksum()));
  return text;
}

inline void expectSameRecord(const install::file_manifest::FileManifest& actual,
                             const install::file_manifest::FileManifest& expected) {
  EXPECT_EQ(actual.year, expected.year);
  EXPECT_EQ(actual.suffix, expected.suffix);
  EXPECT_EQ(actual.status, expected.status);
  EXPECT_EQ(actual.updateLevel, expected.updateLevel);
  EXPECT_EQ(actual.availableProducts, expected.availableProducts);
  EXPECT_EQ(actual.availableSupportPackages, expected.availableSupportPackages);
  EXPECT_EQ(actual.supportPackageReleases, expected.supportPackageReleases);
}

/// A record with every list filled, escaped characters and a non-ASCII name included.
inline install::file_manifest::FileManifest fullRecord() {
  using namespace install::file_manifest;
  return FileManifest{2024,
                      Suffix::b,
                      Status::Prerelease,
                      -3,
                      {u"KORVEN", u"Signal & Image <Toolbox>", u"", u"Caf\u00E9"},
                      {u"Arduino Hardware"},
                      {"R2024b-spkg-07"}};
}

/// What the writer makes of `fullRecord()`, with the placeholder in place of the checksum.
inline constexpr char kFullRecordText[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<file_manifest>\n"
    "  <release>R2024b</release>\n"
    "  <status>Prerelease</status>\n"
    "  <update_level>-3</update_level>\n"
    "  <checksum>PLACEHOLDER</checksum>\n"
    "  <available_products>\n"
    "    <product>KORVEN</product>\n"
    "    <product>Signal &amp; Image &lt;Toolbox&gt;</product>\n"
    "    <product/>\n"
    "    <product>Caf\xC3\xA9</product>\n"
    "  </available_products>\n"
    "  <available_support_packages>\n"
    "    <spkg>Arduino Hardware</spkg>\n"
    "  </available_support_packages>\n"
    "  <support_package_releases>\n"
    "    <id>R2024b-spkg-07</id>\n"
    "  </support_package_releases>\n"
    "</file_manifest>\n";

/// zlib.crc32 of `kFullRecordText`, computed independently of this library.
inline constexpr std::uint32_t kFullRecordChecksum = 2396656759u;

}  // namespace manifest_test
