/*
 * Checks reading, recognising and extracting app packages, using zip files that the tests write
 * themselves. Reading a manifest and extracting throw a catalog text on failure, whereas copying
 * an icon or screenshot answers false and may print to standard error, so those tests capture that
 * stream. Beyond the result, the tests look at the disk: earlier files must be untouched and no
 * temporary file or folder may remain. They often do so by counting the entries of a folder, so
 * putting another file under the test's root changes the expected counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/mount.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "apps/appbundle/KvappBuiltinsMessages.h"
#include "apps/appbundle/Kvappinstall.h"
#include "apps/appbundle/tests/AppTestSupport.h"
#include "qvopczippackage/ZipPhysicalPackage.h"
#include "qvopczippackage/testing/IncompressibleBytes.h"
#include "support/testing/HostileXml.h"
#include "support/testing/SafeWriteCases.h"

namespace appbundle_test {
namespace {

namespace msg = kvapp_builtins::kvapp_builtins;
using CalderWyn::addons::apps::Kvappinstall;

// The explicit length 8 covers the bytes before the zeros. The zeros show that content is handled
// by length and not as a C string, and the closing "icon" is the place that the damage test looks
// for.
const std::string kIcon = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\0') + "icon";
const std::string kSecondIcon = "second icon";
const std::string kScreenshot = "screenshot bytes";

class KvappinstallTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    // The UTC guard is a member and so already in force here; the manifest gets the same creation
    // time text in every zone.
    m_manifest = savedText(sampleManifest());
  }

  // A package with manifest, icon and screenshot, and the app's files.
  stdfs::path validPackage(const std::string& name = "app.kvappinstall") {
    const stdfs::path path = m_root / name;
    // The targets are written with and without a leading '/', and one holds %20, so the usual
    // spellings of a part name are all covered by the package that the other tests rely on.
    writePackage(path,
                 {{"appProperties", "/metadata/appProperties.xml"},
                  {"primaryIcon", "metadata/icon.png"},
                  {"primaryScreenShot", "/metadata/screen%20shot.png"}},
                 {{"metadata/appProperties.xml", m_manifest},
                  {"metadata/icon.png", kIcon},
                  {"metadata/screen%20shot.png", kScreenshot},
                  {"fsroot/launch.kv", "disp('hello')\n"},
                  {"fsroot/lib/filter.kv", "y = x;\n"}});
    return path;
  }

  // Returns the message of the failure, or an empty text when the manifest was read.
  std::string getAppInfoFailure(const stdfs::path& path) {
    try {
      installer.getAppInfo(u16(path.string()));
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return {};
  }

  TimeZone utc{"UTC"};
  std::string m_manifest;
  Kvappinstall installer;
};

TEST_F(KvappinstallTest, ReadsTheManifestOfAPackage) {
  const AppManifest manifest = installer.getAppInfo(u16(validPackage().string()));
  EXPECT_EQ(manifest, sampleManifest());
}

TEST_F(KvappinstallTest, ReadsPackagesOnSeveralThreadsAtOnce) {
  const std::u16string package = u16(validPackage().string());
  std::atomic<int> matching{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Each thread has an installer of its own and shares the package file and the counter. Four
      // threads with ten reads each give the 40 matches expected below.
      Kvappinstall own;
      for (int i = 0; i < 10; ++i) {
        if (own.getAppInfo(package) == sampleManifest()) ++matching;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(matching, 40);
}

TEST_F(KvappinstallTest, RefusesPackagesWithoutOneGenuineManifest) {
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());
  struct Case {
    const char* what;
    std::vector<Rel> relationships;
    std::vector<ZipEntry> parts;
  };
  const std::string tampered = [this] {
    std::string text = m_manifest;
    // The replacement has the same 11 characters' length, so the manifest stays well-formed and
    // valid and only the stamp can give the change away.
    return text.replace(text.find("Signal Tool"), 11, "Signal Toot");
  }();
  // The first case holds a good manifest part that no relationship names, so a part's name alone
  // does not make it the manifest. In the second, two relationships to one and the same part are
  // still refused. All cases end in a single message, which does not tell the causes apart.
  const Case cases[] = {
      {"no manifest relationship",
       {{"primaryIcon", "/icon.png"}},
       {{"appProperties.xml", m_manifest}, {"icon.png", kIcon}}},
      {"two manifest relationships",
       {{"appProperties", "/appProperties.xml"}, {"appProperties", "/appProperties.xml"}},
       {{"appProperties.xml", m_manifest}}},
      {"manifest part missing", {{"appProperties", "/appProperties.xml"}}, {}},
      {"target outside the package", {{"appProperties", "http://example.com/appProperties.xml"}}, {}},
      {"tampered manifest", {{"appProperties", "/appProperties.xml"}}, {{"appProperties.xml", tampered}}},
      {"manifest not XML", {{"appProperties", "/appProperties.xml"}}, {{"appProperties.xml", "not xml"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const stdfs::path path = m_root / "case.kvappinstall";
    writePackage(path, c.relationships, c.parts);
    EXPECT_EQ(getAppInfoFailure(path), internal);
    // A good package is read with the same installer after each refusal, to show that a failed one
    // leaves nothing open or half set.
    EXPECT_EQ(installer.getAppInfo(u16(validPackage().string())), sampleManifest()) << "read after the refusal";
  }
  EXPECT_EQ(getAppInfoFailure(m_root / "missing.kvappinstall"), internal);
  writeText(m_root / "text.kvappinstall", "plain text");
  EXPECT_EQ(getAppInfoFailure(m_root / "text.kvappinstall"), internal);
}

// Relationships parts are read by a parser that each thread reuses: a refused one leaves nothing for the next.
TEST_F(KvappinstallTest, BrokenRelationshipsPartsAreRefusedAndLaterPackagesRead) {
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());
  const std::u16string valid = u16(validPackage().string());
  const std::string relationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
  // In order: text that is not XML, a root element that is never closed, a root with another name,
  // and a relationship without its target.
  const std::string broken[] = {
      "not xml",
      "<Relationships xmlns=\"" + relationshipsNamespace + "\">",
      "<Other xmlns=\"" + relationshipsNamespace + "\"/>",
      "<Relationships xmlns=\"" + relationshipsNamespace + "\"><Relationship Id=\"r\" Type=\"t\"/></Relationships>",
  };
  for (const std::string& relationships : broken) {
    SCOPED_TRACE(relationships);
    const stdfs::path path = m_root / "broken.kvappinstall";
    // The zip is written directly because writePackage would build a well-formed relationships
    // part.
    writeZip(path, {{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", relationships}});
    EXPECT_EQ(getAppInfoFailure(path), internal);
    EXPECT_EQ(installer.getAppInfo(valid), sampleManifest()) << "read after the refusal";
  }
}

TEST_F(KvappinstallTest, RecognisesAppFilesByExtensionAndContent) {
  validPackage("app.kvappinstall");
  validPackage("upper.KVAPPINSTALL");
  validPackage("other.zip");
  writeText(m_root / "text.kvappinstall", "plain text");
  struct Case {
    std::string path;
    bool isApp;
  };
  // Both the extension and the content have to fit. other.zip is a good package under another
  // extension, text.kvappinstall has the extension but is no zip, and an extension in capitals
  // does not count. An empty or missing path answers false and does not throw.
  const Case cases[] = {
      {(m_root / "app.kvappinstall").string(), true},
      {(m_root / "upper.KVAPPINSTALL").string(), false},
      {(m_root / "other.zip").string(), false},
      {(m_root / "text.kvappinstall").string(), false},
      {(m_root / "missing.kvappinstall").string(), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(installer.isAppFile(u16(c.path)), c.isApp);
  }
}

TEST_F(KvappinstallTest, CopiesIconAndScreenshot) {
  const std::u16string package = u16(validPackage().string());
  const stdfs::path icon = m_root / "out" / "icon.png";
  const stdfs::path screenshot = m_root / "out" / "screenshot.png";
  stdfs::create_directories(m_root / "out");
  // The icon replaces an existing file while the screenshot creates a new one, so both ways of
  // writing are covered.
  writeText(icon, "older content");

  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(installer.extractAppIcon(package, u16(icon.string())));
  EXPECT_TRUE(installer.extractAppScreenshot(package, u16(screenshot.string())));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(readText(icon), kIcon);
  EXPECT_EQ(readText(screenshot), kScreenshot);
  // Just the two outputs may be there; a third entry would be a temporary file.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out"), {}), 2);
}

TEST_F(KvappinstallTest, IconCopyFailuresAnswerFalse) {
  const stdfs::path output = m_root / "out.png";
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());

  // No screenshot relationship: false, output untouched, nothing printed.
  const stdfs::path noScreenshot = m_root / "noshot.kvappinstall";
  // The package has no manifest at all, so copying pictures does not depend on one.
  writePackage(noScreenshot, {{"primaryIcon", "/icon.png"}}, {{"icon.png", kIcon}});
  writeText(output, "untouched");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(installer.extractAppScreenshot(u16(noScreenshot.string()), u16(output.string())));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(readText(output), "untouched");

  // Output folder missing: false without a message.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(installer.extractAppIcon(u16(validPackage().string()), u16((m_root / "nofolder" / "i.png").string())));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  // Package missing or icon part missing: false with the catalog text, no line end.
  const stdfs::path noPart = m_root / "nopart.kvappinstall";
  // The relationship names a part that the package does not hold, unlike the case above, where the
  // relationship itself is absent and nothing is printed.
  writePackage(noPart, {{"primaryIcon", "/icon.png"}}, {});
  for (const stdfs::path& package : {m_root / "missing.kvappinstall", noPart}) {
    SCOPED_TRACE(package.string());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(installer.extractAppIcon(u16(package.string()), u16(output.string())));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), internal);
    EXPECT_EQ(readText(output), "untouched");
  }
}

TEST_F(KvappinstallTest, DamagedPartLeavesEarlierFilesAsTheyWere) {
  const stdfs::path package = m_root / "damaged.kvappinstall";
  // The icon is stored without compression so that its bytes can be found and changed in the zip
  // file.
  writePackage(package, {{"primaryIcon", "/icon.png"}}, {{"icon.png", kIcon, true}});
  std::string bytes = readText(package);
  // The search for "icon" starts at the run of 3000 zeros, because the entry name icon.png stands
  // earlier in the file and changing that would damage the name and not the data.
  const std::size_t at = bytes.find("icon", bytes.find(std::string(3000, '\0')));
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'I';  // the stored bytes no longer match their CRC
  writeText(package, bytes);

  stdfs::create_directories(m_root / "out");
  // This is also the path that extraction into the folder gives the part, so both operations are
  // tried against the same earlier file.
  const stdfs::path output = m_root / "out" / "icon.png";
  writeText(output, "untouched");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(installer.extractAppIcon(u16(package.string()), u16(output.string())));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR()));
  EXPECT_EQ(readText(output), "untouched");
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out"), {}), 1) << "a temporary file was left behind";

  // Extraction stops at the damaged part; the file it would have replaced stays whole.
  EXPECT_THROW(installer.extractAppFile(u16(package.string()), u16((m_root / "out").string())), std::runtime_error);
  EXPECT_EQ(readText(output), "untouched");
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "out"), {}), 1) << "a temporary file was left behind";
}

TEST_F(KvappinstallTest, IconCopyWritesThroughTheSafeWriter) {
  const stdfs::path package = m_root / "icon.kvappinstall";
  // The icon is copied byte for byte, so the written file has to equal the content and no function
  // for the expected bytes is given.
  support::testing::expectSafeWrites([&](const stdfs::path& target, const std::string& content) {
    writePackage(package, {{"primaryIcon", "/icon.png"}}, {{"icon.png", content}});
    return installer.extractAppIcon(u16(package.string()), u16(target.string()));
  });
}

// Changes the uncompressed size that the local header and the central directory declare for `name`.
void forgeDeclaredSize(const stdfs::path& path, const std::string& name, int delta) {
  // Both headers are changed alike, so they agree with each other and the wrong size comes to
  // light only when the data is inflated.
  std::string zip = readText(path);
  const auto field = [&](std::size_t at) { return reinterpret_cast<unsigned char*>(&zip[at]); };
  // Zip fields are little-endian: the bytes 16 and 0 give 16. The 32-bit fields below are copied
  // as they stand, which relies on a little-endian machine.
  const auto read16 = [&](std::size_t at) { return field(at)[0] | field(at)[1] << 8; };
  const auto add32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    // The field may lie at an odd address, so it is copied and not read through a pointer.
    std::memcpy(&value, field(at), 4);
    // A delta of -1 becomes the largest 32-bit value, and adding that wraps round to one less than
    // the old size.
    value += static_cast<std::uint32_t>(delta);
    std::memcpy(field(at), &value, 4);
  };
  // Walks the central directory by its record signature. The same four bytes could turn up inside
  // compressed data, so the name is compared before a record is taken as found.
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4)) {
    // In a central record the name follows 46 fixed bytes and its length stands at offset 28.
    if (zip.compare(at + 46, read16(at + 28), name) == 0) {
      std::uint32_t local = 0;
      // Offset 42 holds the position of the local header. The uncompressed size stands at offset
      // 24 of the central record and at offset 22 of the local header.
      std::memcpy(&local, field(at + 42), 4);
      add32(at + 24);
      add32(local + 22);
      writeText(path, zip);
      return;
    }
  }
  ADD_FAILURE() << name << " is not in " << path;
}

// The stand-in's own text for the package: the failure of opening it or of reading any of its items.
std::string zipFailure(const stdfs::path& path, const opc::zippackage::InflateLimits& limits) {
  try {
    opc::zippackage::ZipPhysicalPackage zip(u16(path.string()), true, limits);
    zip.open(opc::interfaces::OPEN_READ);
    std::uint8_t buffer[4096];
    for (const std::string& name : zip.itemNames()) {
      const std::unique_ptr<opc::InputStream> in = zip.openItem(name);
      // The data is thrown away; reading each item to its end is what brings out a size that does
      // not match.
      while (in->read(buffer, sizeof buffer) != 0) {
      }
    }
  } catch (const opc::Exception& e) {
    return e.what();
  }
  return {};
}

// Every entry below `folder`: its kind, permission bits and content or link target.
std::map<std::string, std::string> folderTree(const stdfs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : stdfs::recursive_directory_iterator(folder)) {
    // symlink_status describes the link itself and not its target, so a link that was swapped for
    // a file or folder shows up as a difference.
    const stdfs::file_status status = entry.symlink_status();
    std::string description = std::to_string(static_cast<int>(status.permissions())) + " ";
    if (stdfs::is_symlink(status)) {
      description += "link to " + stdfs::read_symlink(entry.path()).string();
    } else if (stdfs::is_directory(status)) {
      description += "folder";
    } else {
      description += "file " + readText(entry.path());
    }
    // The keys are relative to the folder, so the trees of two different folders can be compared.
    tree.emplace(stdfs::relative(entry.path(), folder).string(), description);
  }
  return tree;
}

// Packages that would inflate beyond the limits, or whose entries misstate their sizes, are refused by every
// operation with its documented text, and nothing is written.
TEST_F(KvappinstallTest, HostilePackagesAreRefusedAndLeaveNothingBehind) {
  // Data that does not compress keeps the size cases clear of the compression ratio limit, so each
  // case meets the limit it is meant for.
  const std::string noise = opc::zippackage::testing::incompressibleBytes(150000);
  struct Case {
    const char* what;
    const char* sizeSetting;
    std::vector<ZipEntry> extraParts;
    int forgedSizeChange;
    std::string reason;
  };
  const std::string package = (m_root / "hostile.kvappinstall").string();
  // The long segment has 65000 bytes, and the whole name still fits the 16-bit length field of a
  // zip entry.
  const std::string longName = "fsroot/" + std::string(65000, 'n') + "/x.kv";
  // Each round adds 201 bytes to the first six, so 21 rounds give 4227 bytes, past the 4096 of
  // PATH_MAX, while every segment stays within 255 bytes.
  std::string deepName = "fsroot";
  while (deepName.size() <= PATH_MAX) deepName += "/" + std::string(200, 'd');
  // A single part of 300000 bytes breaks the limit of 200000 by itself, while two parts of 150000
  // break it only together. Likewise 2 MiB of zeros is refused as a single part, but the parts of
  // 1 MiB only for their sum. The last two cases add no parts and change the declared sizes by one
  // byte either way.
  const Case cases[] = {
      {"a part beyond the size setting",
       "200000",
       {{"fsroot/big.bin", noise + noise}},
       0,
       "zip item \"fsroot/big.bin\" inflates to 300000 bytes, more than the limit of 200000"},
      {"parts beyond the size setting together",
       "200000",
       {{"fsroot/a.bin", noise}, {"fsroot/b.bin", noise}},
       0,
       "the zip items inflate to more than the limit of 200000 bytes in all"},
      {"a part compressed more than 100 times",
       nullptr,
       {{"fsroot/zeros.bin", std::string(2 << 20, '\0')}},
       0,
       "zip item \"fsroot/zeros.bin\" inflates to 2097152 bytes from "},
      {"parts of 1 MiB compressed more than 100 times together",
       nullptr,
       {{"fsroot/z1.bin", std::string(1 << 20, '\0')},
        {"fsroot/z2.bin", std::string(1 << 20, '\0')},
        {"fsroot/z3.bin", std::string(1 << 20, '\0')}},
       0,
       "the zip items inflate to more than 100 times their compressed size in all: "},
      {"a part that is the folder of another",
       nullptr,
       {{"fsroot/lib", "a file"}, {"fsroot/lib/x.kv", "below it"}},
       0,
       "\"" + package + "\": the entry \"fsroot/lib\" is also the folder of \"fsroot/lib/x.kv\""},
      {"a segment longer than NAME_MAX",
       nullptr,
       {{longName, "long"}},
       0,
       "\"" + package + "\": an entry name has a segment longer than 255 bytes"},
      {"a name longer than PATH_MAX",
       nullptr,
       {{deepName, "deep"}},
       0,
       "\"" + package + "\": an entry name is longer than 4096 bytes"},
      {"parts declaring fewer bytes than they hold",
       nullptr,
       {},
       -1,
       "zip item \"metadata/appProperties.xml\" holds more data than its declared size"},
      {"parts declaring more bytes than they hold",
       nullptr,
       {},
       1,
       "zip item \"metadata/appProperties.xml\" holds less data than its declared size"},
  };
  const std::string infoFailure = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());
  const stdfs::path destination = m_root / "dest";
  const stdfs::path icon = m_root / "icon.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ScopedEnvironmentVariable> setting;
    // The setting lives in an optional inside the loop, so it is gone before the next case, which
    // may rely on the default limits.
    if (c.sizeSetting != nullptr) setting.emplace("KORVEN_APP_PACKAGE_MAX_BYTES", c.sizeSetting);
    std::vector<ZipEntry> parts = {{"metadata/appProperties.xml", m_manifest},
                                   {"metadata/icon.png", kIcon},
                                   {"fsroot/launch.kv", "disp('hello')\n"}};
    parts.insert(parts.end(), c.extraParts.begin(), c.extraParts.end());
    writePackage(package, {{"appProperties", "/metadata/appProperties.xml"}, {"primaryIcon", "/metadata/icon.png"}},
                 parts);
    // Sizes are changed after writing because libzip records the true ones. Manifest and icon are
    // both changed, so reading the manifest and copying the icon each meet a wrong size.
    if (c.forgedSizeChange != 0) {
      forgeDeclaredSize(package, "metadata/appProperties.xml", c.forgedSizeChange);
      forgeDeclaredSize(package, "metadata/icon.png", c.forgedSizeChange);
    }
    stdfs::create_directories(destination);
    writeText(destination / "kept.txt", "kept");
    writeText(icon, "untouched");

    opc::zippackage::InflateLimits limits;
    // Opening the zip directly goes round the installer and its setting, so the same limit is
    // handed over here.
    if (c.sizeSetting != nullptr) limits.maxItemBytes = limits.maxTotalBytes = std::stoull(c.sizeSetting);
    // Some reasons go on with the compressed size, which depends on the compression library, so
    // only the beginning is compared.
    EXPECT_THAT(zipFailure(package, limits), ::testing::StartsWith(c.reason));
    EXPECT_EQ(getAppInfoFailure(package), infoFailure);
    try {
      installer.extractAppFile(u16(package), u16(destination.string()));
      ADD_FAILURE() << "the package was extracted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), catalogText(msg::KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR(
                              u16(package).c_str(), u16(destination.string()).c_str())));
    }
    // The only entry is kept.txt, which was there before; parts that came before the refused one
    // must not have been left either.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(destination), {}), 1) << "extraction left files behind";
    EXPECT_EQ(readText(destination / "kept.txt"), "kept");
    // The three entries are the package, the destination and the icon file.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root), {}), 3) << "a temporary folder was left behind";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(installer.extractAppIcon(u16(package), u16(icon.string())));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), infoFailure);
    EXPECT_EQ(readText(icon), "untouched");
  }
}

// Relationships parts of shapes no package has are refused before the XML library sees them, which takes time that
// grows faster than their size (attributes of one element) or memory hundreds of times their size.
TEST_F(KvappinstallTest, RelationshipsPartsBeyondTheShapeLimitsAreNoPackage) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n";
  std::string relationships;
  // Each relationship is harmless by itself; it is their number that goes beyond the limit.
  for (int id = 0; id < 200'000; ++id) {
    relationships += "<Relationship Id=\"r" + std::to_string(id) + "\" Type=\"t\" Target=\"/x\"/>";
  }
  const std::pair<const char*, std::string> cases[] = {
      {"100,000 attributes on one relationship",
       head + support::testing::elementsWithAttributes("Relationship", 100'000, 100'000) + "</Relationships>"},
      {"200,000 relationships", head + relationships + "</Relationships>"},
  };
  const std::string infoFailure = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());
  for (const auto& [what, part] : cases) {
    SCOPED_TRACE(what);
    const stdfs::path package = m_root / "rels.kvappinstall";
    writePackageWithRelationshipsPart(package, part, {{"metadata/appProperties.xml", m_manifest}});
    // The same refusal shows in two ways: recognising the file answers false, and reading the
    // manifest throws its usual text.
    EXPECT_FALSE(installer.isAppFile(u16(package.string())));
    EXPECT_EQ(getAppInfoFailure(package), infoFailure);
  }
}

TEST_F(KvappinstallTest, TwoIconRelationshipsWarnAndUseTheFirst) {
  const stdfs::path package = m_root / "twoicons.kvappinstall";
  writePackage(package, {{"primaryIcon", "/first.png"}, {"primaryIcon", "/second.png"}},
               {{"first.png", kIcon}, {"second.png", kSecondIcon}});
  const stdfs::path output = m_root / "icon.png";
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(installer.extractAppIcon(u16(package.string()), u16(output.string())));
  // The warning ends with a line break, unlike the failure text of an icon copy, and the copy
  // still succeeds.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            catalogText(msg::KVAPP_BUILTINS_INVALID_PACKAGE_ERROR(package.string().c_str())) + "\n");
  // The first is the one that comes first in the relationships part.
  EXPECT_EQ(readText(output), kIcon);
}

TEST_F(KvappinstallTest, ExtractsEveryPartBelowTheFolder) {
  const stdfs::path destination = m_root / "dest";
  stdfs::create_directories(destination / "fsroot");
  writeText(destination / "fsroot" / "launch.kv", "older version");
  // The destination is given with a trailing slash, which must make no difference.
  installer.extractAppFile(u16(validPackage().string()), u16(destination.string() + "/"));

  std::vector<std::string> files;
  for (const auto& entry : stdfs::recursive_directory_iterator(destination)) {
    if (entry.is_regular_file()) files.push_back(stdfs::relative(entry.path(), destination).string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  // The list leaves out the content types and the relationships, which are not parts of the app.
  // The part name with %20 becomes a file name with a space.
  EXPECT_EQ(files, (std::vector<std::string>{"fsroot/launch.kv", "fsroot/lib/filter.kv", "metadata/appProperties.xml",
                                             "metadata/icon.png", "metadata/screen shot.png"}));
  EXPECT_EQ(readText(destination / "fsroot" / "launch.kv"), "disp('hello')\n");
  EXPECT_EQ(readText(destination / "metadata" / "icon.png"), kIcon);
}

TEST_F(KvappinstallTest, ExtractionKeepsPermissionsOfReplacedFilesAndCreatesAMissingFolder) {
  const stdfs::path destination = m_root / "dest";
  stdfs::create_directories(destination / "fsroot");
  const stdfs::path replaced = destination / "fsroot" / "launch.kv";
  writeText(replaced, "older version");
  // Read and write for the owner alone differs from the usual mode of new files, so a replacement
  // that took the default mode would be noticed.
  stdfs::permissions(replaced, stdfs::perms::owner_read | stdfs::perms::owner_write);
  const stdfs::path package = validPackage();
  installer.extractAppFile(u16(package.string()), u16(destination.string()));
  EXPECT_EQ(readText(replaced), "disp('hello')\n");
  EXPECT_EQ(stdfs::status(replaced).permissions(), stdfs::perms::owner_read | stdfs::perms::owner_write);

  // A missing destination, and the folders above it, are made with the ordinary mode of new folders.
  const stdfs::path fresh = m_root / "new" / "dest";
  installer.extractAppFile(u16(package.string()), u16(fresh.string()));
  // The kept mode is the one intended difference between the two extractions, so it is evened out
  // before the trees are compared.
  stdfs::permissions(replaced, stdfs::status(fresh / "fsroot" / "launch.kv").permissions());
  EXPECT_EQ(folderTree(fresh), folderTree(destination));
  // A folder made in the ordinary way shows the mode that the current umask gives, so the test
  // names no fixed mode.
  stdfs::create_directory(m_root / "reference");
  EXPECT_EQ(stdfs::status(fresh).permissions(), stdfs::status(m_root / "reference").permissions());
  EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root / "new"), {}), 1) << "a temporary folder was left behind";
}

TEST_F(KvappinstallTest, ExtractionNeverWritesOutsideTheFolder) {
  const stdfs::path destination = m_root / "dest";
  const stdfs::path outside = m_root / "outside";
  stdfs::create_directories(outside);
  // The names climb out with plain, percent-encoded and backslash-separated parent segments or
  // start at the root; the last two stay inside but hold a "." segment or one that ends in a dot,
  // and are refused all the same.
  const std::vector<std::string> hostileNames = {"../escaped.txt",
                                                 "/absolute.txt",
                                                 "dir/../../escaped.txt",
                                                 "%2E%2E/escaped.txt",
                                                 "dir/%2e%2e/%2e%2e/escaped.txt",
                                                 "dir%2F..%2F..%2Fescaped.txt",
                                                 "dir\\..\\..\\escaped.txt",
                                                 "dir/./file.txt",
                                                 "trailing./file.txt"};
  for (const std::string& name : hostileNames) {
    SCOPED_TRACE(name);
    const stdfs::path package = m_root / "hostile.kvappinstall";
    // The harmless part makes sure that the package is refused for the other name and not for
    // being empty.
    writePackage(package, {}, {{"good.txt", "fine"}, {name, "escaped"}});
    EXPECT_FALSE(installer.isAppFile(u16(package.string())));
    EXPECT_THROW(installer.extractAppFile(u16(package.string()), u16(destination.string())), std::runtime_error);
    EXPECT_FALSE(stdfs::exists(m_root / "escaped.txt"));
    EXPECT_FALSE(stdfs::exists("/absolute.txt"));
  }

  // A symbolic link inside the destination is not followed.
  stdfs::create_directories(destination);
  // The link stands where a folder of the package goes, so following it would put launch.kv into
  // the outside folder.
  stdfs::create_directory_symlink(outside, destination / "fsroot");
  EXPECT_THROW(installer.extractAppFile(u16(validPackage().string()), u16(destination.string())), std::runtime_error);
  EXPECT_TRUE(stdfs::is_empty(outside));
  stdfs::remove_all(destination);
  stdfs::create_directories(destination / "metadata");
  // Here the link stands in the place of a file. Extraction succeeds, replacing the link with a
  // regular file and leaving its target uncreated.
  stdfs::create_symlink(outside / "target.png", destination / "metadata" / "icon.png");
  installer.extractAppFile(u16(validPackage().string()), u16(destination.string()));
  EXPECT_TRUE(stdfs::is_empty(outside));
  EXPECT_FALSE(stdfs::is_symlink(destination / "metadata" / "icon.png"));
  EXPECT_EQ(readText(destination / "metadata" / "icon.png"), kIcon);
}

// Packages that open but fail while their files are written or moved into place leave the destination as it was,
// also when files before the failing one had replaced files there already, and leave no temporary folder.
TEST_F(KvappinstallTest, AFailedExtractionLeavesTheDestinationAsItWas) {
  struct Case {
    const char* what;
    std::vector<ZipEntry> parts;
    std::function<void(const stdfs::path&)> prepareDestination;
  };
  // launch.kv comes first and replaces an older file, and the part that runs into the obstacle
  // comes last, so the failure strikes when there may be something to undo.
  const std::vector<ZipEntry> appParts = {
      {"fsroot/launch.kv", "disp('hello')\n"}, {"metadata/icon.png", kIcon}, {"fsroot/lib/filter.kv", "y = x;\n"}};
  const auto noChange = [](const stdfs::path&) {};
  // In the first case %6C is the letter l, so fsroot/%6Cib and fsroot/lib/x.kv claim fsroot/lib
  // both as a file and as a folder. The names differ inside the zip, and the clash appears only
  // once they are decoded.
  const Case cases[] = {
      {"two names that decode to a file and its folder",
       {{"fsroot/launch.kv", "new"}, {"fsroot/%6Cib", "a file"}, {"fsroot/lib/x.kv", "below it"}},
       noChange},
      {"a folder in the destination where the last file goes", appParts,
       [](const stdfs::path& destination) { stdfs::create_directories(destination / "fsroot" / "lib" / "filter.kv"); }},
      {"a file in the destination where a folder goes", appParts,
       [](const stdfs::path& destination) { writeText(destination / "fsroot" / "lib", "a file"); }},
      {"a symbolic link in the destination where a folder goes", appParts,
       [](const stdfs::path& destination) {
         stdfs::create_directory_symlink(destination / "fsroot", destination / "fsroot" / "lib");
       }},
  };
  const stdfs::path destination = m_root / "dest";
  const stdfs::path package = m_root / "app.kvappinstall";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stdfs::remove_all(destination);
    stdfs::create_directories(destination / "fsroot");
    writeText(destination / "fsroot" / "launch.kv", "older version");
    // The snapshot below includes permission bits, so putting the older file back with another
    // mode would count as a change.
    stdfs::permissions(destination / "fsroot" / "launch.kv", stdfs::perms::owner_read | stdfs::perms::owner_write);
    writeText(destination / "kept.txt", "kept");
    c.prepareDestination(destination);
    writePackage(package, {}, c.parts);
    // Taken after the obstacle is in place, since that has to survive the failed extraction as
    // well.
    const std::map<std::string, std::string> before = folderTree(destination);

    EXPECT_THROW(installer.extractAppFile(u16(package.string()), u16(destination.string())), std::runtime_error);
    EXPECT_EQ(folderTree(destination), before);
    // The two entries are the package and the destination.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(m_root), {}), 2) << "a temporary folder was left behind";
  }
}

// A destination that is a mount point is extracted into through a temporary folder on its own file system; when the
// file system fills up, the destination stays as it was.
TEST_F(KvappinstallTest, ExtractionIntoAMountPoint) {
  const stdfs::path destination = m_root / "mounted";
  stdfs::create_directory(destination);
  if (::mount("tmpfs", destination.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  // Unmounts on every way out of the test, and before the fixture removes its scratch folder,
  // which could not be deleted while mounted.
  struct Unmount {
    const stdfs::path& folder;
    ~Unmount() { ::umount(folder.c_str()); }
  } unmount{destination};
  writeText(destination / "fsroot" / "launch.kv", "older version");
  installer.extractAppFile(u16(validPackage().string()), u16(destination.string()));
  EXPECT_EQ(readText(destination / "fsroot" / "launch.kv"), "disp('hello')\n");
  EXPECT_EQ(readText(destination / "metadata" / "icon.png"), kIcon);
  // The two entries are fsroot and metadata.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(destination), {}), 2) << "a temporary folder was left behind";

  const std::map<std::string, std::string> before = folderTree(destination);
  const stdfs::path large = m_root / "large.kvappinstall";
  // The 200000 bytes cannot fit into 64 KiB, so writing fails for lack of space, while the new
  // launch.kv before them is small enough to be written.
  writePackage(
      large, {},
      {{"fsroot/launch.kv", "new"}, {"fsroot/big.bin", opc::zippackage::testing::incompressibleBytes(200000)}});
  EXPECT_THROW(installer.extractAppFile(u16(large.string()), u16(destination.string())), std::runtime_error);
  EXPECT_EQ(folderTree(destination), before);
}

TEST_F(KvappinstallTest, ExtractionFailureNamesPackageAndFolder) {
  const stdfs::path notZip = m_root / "broken.kvappinstall";
  writeText(notZip, "not a zip file");
  const std::u16string package = u16(notZip.string());
  const std::u16string destination = u16((m_root / "dest").string());
  try {
    // The paths carry trailing slashes, but the message is expected to name them without:
    // "broken.kvappinstall//" is reported as "broken.kvappinstall".
    installer.extractAppFile(u16(notZip.string() + "//"), u16((m_root / "dest").string() + "/"));
    ADD_FAILURE() << "extracting a text file succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(),
              catalogText(msg::KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR(package.c_str(), destination.c_str())));
  }
}

}  // namespace
}  // namespace appbundle_test
