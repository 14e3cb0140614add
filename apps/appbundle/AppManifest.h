#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace CalderWyn::addons::apps {

/// A product that an app needs.
struct RequiredProduct {
  std::u16string identifier;
  std::u16string name;
  std::u16string version;

  friend bool operator==(const RequiredProduct&, const RequiredProduct&) = default;
};

/// The manifest of an app package: identity, entry point, texts, requirements, files and creation time.
struct AppManifest {
  /// Identity of the app; also the key of the manifest stamp.
  std::string GUID;
  std::u16string entryPoint;
  std::u16string name;
  std::u16string version;
  std::u16string createdByKORVENRelease;
  /// Optional; empty means absent.
  std::u16string summary;
  /// Optional; empty means absent.
  std::u16string description;
  std::u16string minKORVENVer;
  std::u16string maxKORVENVer;
  /// Empty means the app has no author; then contact and organization are not stored either.
  std::u16string authorName;
  std::u16string authorContact;
  std::u16string authorOrganization;
  std::uint64_t numFiles = 0;
  std::vector<std::u16string> supportedPlatforms;
  std::vector<RequiredProduct> requiredProducts;
  std::vector<std::u16string> pathEntries;
  std::vector<std::u16string> appEntries;
  /// Creation time in local time; stored in UTC with whole seconds.
  boost::posix_time::ptime created;
  /// Carried in memory only: never stored in the manifest document nor covered by its stamp.
  std::u16string unmappedText1;
  std::vector<std::u16string> unmappedTextList;
  std::u16string unmappedText2;

  friend bool operator==(const AppManifest&, const AppManifest&) = default;
};

}  // namespace CalderWyn::addons::apps
