/*
 * Gives the manifest and package tests a shared sample record, its saved text, string helpers, a
 * time zone guard and a fixture with a scratch folder. Loaded results are compared with the sample
 * record, and the serializer tests hold its text and stamp as constants, so a change to one of its
 * members has to be carried over there. Saving treats its creation time as local time, so tests
 * that expect the UTC text run under a UTC guard.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/appbundle/AppManifest.h"
#include "apps/appbundle/AppManifestSerializer.h"
#include "apps/appbundle/testing/AppPackageBuilder.h"
#include "qvi18n/i18n.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace appbundle_test {

namespace stdfs = std::filesystem;
using CalderWyn::addons::apps::AppManifest;
using CalderWyn::addons::apps::AppManifestSerializer;

// Matches the default of the schema base setting; tests that expect it need the setting unset.
inline const std::string kSchemaBase = "http://schemas.calderwyn.com";

/// The catalog text a failure carries.
inline std::string catalogText(const resource_core::BaseMsgID& id) {
  return fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(id));
}

inline std::u16string u16(const std::string& utf8) { return fl::i18n::utf8_to_ustring(utf8); }

using support::testing::readText;
using support::testing::ScopedEnvironmentVariable;
using support::testing::ScratchFolder;
using support::testing::writeText;

/// Sets the time zone for the life of the object.
class TimeZone {
 public:
  // tzset makes the C library take up the new TZ value, which localtime_r need not notice by
  // itself.
  explicit TimeZone(const char* zone) : m_setting(std::in_place, "TZ", zone) { ::tzset(); }
  ~TimeZone() {
    // The variable is put back before tzset runs. A plain member would be restored only after this
    // body, leaving the wrong zone in force; hence the optional.
    m_setting.reset();
    ::tzset();
  }

 private:
  std::optional<ScopedEnvironmentVariable> m_setting;
};

/// A private folder per test.
class FolderTest : public ::testing::Test {
 protected:
  ScratchFolder m_scratch{"appbundle-"};
  // Built from m_scratch, so it has to be declared after it.
  const stdfs::path m_root = m_scratch.path();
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

using appbundle_testing::Rel;
using appbundle_testing::writePackage;
using appbundle_testing::writePackageWithRelationshipsPart;
using appbundle_testing::writeZip;
using appbundle_testing::ZipEntry;

}  // namespace appbundle_test
