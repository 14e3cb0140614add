#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "appbundle/AppManifest.h"
#include "appbundle/AppManifestSerializer.h"
#include "qvi18n/i18n.h"

namespace appbundle_test {

namespace stdfs = std::filesystem;
using CalderWyn::addons::apps::AppManifest;
using CalderWyn::addons::apps::AppManifestSerializer;

inline const std::string kSchemaBase = "http://schemas.calderwyn.com";
inline const std::string kRelationshipBase = kSchemaBase + "/korven/app/2012/relationships/";

/// The catalog text a failure carries.
inline std::string catalogText(const resource_core::BaseMsgID& id) {
  return fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(id));
}

inline std::u16string u16(const std::string& utf8) { return fl::i18n::utf8_to_ustring(utf8); }

inline std::string readBytes(const stdfs::path& path) {
  std::ostringstream out;
  out << std::ifstream(path, std::ios::binary).rdbuf();
  return out.str();
}

inline void writeBytes(const stdfs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Sets the time zone for the life of the object.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    m_previous = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    set(zone);
  }
  ~TimeZone() {
    if (m_previous) {
      set(m_previous->c_str());
    } else {
      ::unsetenv("TZ");
      ::tzset();
    }
  }
  static void set(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> m_previous;
};

/// A private folder per test.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = stdfs::temp_directory_path() / ("appbundle_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    stdfs::remove_all(m_root);
    stdfs::create_directories(m_root);
  }
  void TearDown() override { stdfs::remove_all(m_root); }

  stdfs::path m_root;
};

/// A manifest with every stored member set (creation time given in UTC).
inline AppManifest sampleManifest() {
  AppManifest m;
  m.GUID = "3f2a7c1e-app-0001";
  m.entryPoint = u"launch.kv";
  m.name = u"Signal Tool";
  m.version = u"1.2";
  m.createdByKORVENRelease = u"R2024a";
  m.summary = u"Filters signals";
  m.minKORVENVer = u"24.1";
  m.authorName = u"Ann Example";
  m.authorContact = u"ann@example.com";
  m.authorOrganization = u"Example Org";
  m.numFiles = 2;
  m.supportedPlatforms = {u"glnxa64", u"maci64"};
  m.requiredProducts = {{u"KV", u"KORVEN", u"24.1"}};
  m.pathEntries = {u"lib"};
  m.appEntries = {u"launch.kv", u"lib/filter.kv"};
  m.created = boost::posix_time::ptime(boost::gregorian::date(2024, 5, 1),
                                       boost::posix_time::hours(12) + boost::posix_time::minutes(30));
  return m;
}

/// The saved manifest text of `m`.
inline std::string savedText(const AppManifest& m) {
  std::ostringstream text;
  opc::StdOStreamAdaptor out(text);
  AppManifestSerializer().save(out, m);
  return text.str();
}

/// One zip entry: name, bytes and whether they are stored uncompressed.
struct ZipEntry {
  std::string name;
  std::string bytes;
  bool stored = false;
};

/// Writes a zip file with the entries in order.
inline void writeZip(const stdfs::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << entry.name;
    if (entry.stored) {
      ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
    }
  }
  ASSERT_EQ(zip_close(archive), 0);
}

/// One package relationship: type suffix after the relationship base (or a full type) and target.
struct Rel {
  std::string type;
  std::string target;
};

inline std::string relationshipsXml(const std::vector<Rel>& relationships) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n";
  int id = 1;
  for (const Rel& r : relationships) {
    const std::string type = r.type.find(':') != std::string::npos ? r.type : kRelationshipBase + r.type;
    xml +=
        "  <Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + type + "\" Target=\"" + r.target + "\"/>\n";
  }
  return xml + "</Relationships>\n";
}

inline const std::string kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>\n";

/// Writes an app package: content types, the relationships, then the given parts.
inline void writePackage(const stdfs::path& path, const std::vector<Rel>& relationships,
                         const std::vector<ZipEntry>& parts) {
  std::vector<ZipEntry> entries{{"[Content_Types].xml", kContentTypes},
                                {"_rels/.rels", relationshipsXml(relationships)}};
  entries.insert(entries.end(), parts.begin(), parts.end());
  writeZip(path, entries);
}

}  // namespace appbundle_test
