#pragma once

#include "apps/appbundle/appbundle_export.h"

#include <string>

#include "apps/appbundle/AppManifest.h"

namespace CalderWyn::addons::apps {

/// Reads app packages (Open Packaging Conventions zip files, extension "kvappinstall"): their
/// manifest, icon and screenshot, whether a file is one, and all their files. Packages are never changed.
/// Every operation refuses a package, on the sizes its zip entries declare, when
/// - a part, or all parts together, would inflate beyond the setting KORVEN_APP_PACKAGE_MAX_BYTES (1 GiB by default);
/// - a part larger than 1 MiB would inflate to more than 100 times its compressed size, or all parts together,
///   when they are larger than 1 MiB in all, to more than 100 times their compressed size together;
/// - an entry holds more or fewer bytes than it declares (found when the part is read);
/// - an entry name is longer than PATH_MAX bytes, has a segment longer than NAME_MAX bytes, or is the folder of
///   another entry's name ("fsroot/lib" and "fsroot/lib/x.kv").
class APPBUNDLE_EXPORT Kvappinstall {
 public:
  Kvappinstall() = default;
  virtual ~Kvappinstall() = default;

  /// The package's manifest, read and verified; any failure throws `std::runtime_error` with the
  /// catalog text of KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR. The calls of one thread share one manifest
  /// serializer, built by the first.
  virtual AppManifest getAppInfo(const std::u16string& packagePath);
  /// Copies the primary icon part into `outputFile`; false when there is none or it cannot be copied.
  virtual bool extractAppIcon(const std::u16string& packagePath, const std::u16string& outputFile);
  /// Copies the primary screenshot part into `outputFile`; false when there is none or it cannot be copied.
  virtual bool extractAppScreenshot(const std::u16string& packagePath, const std::u16string& outputFile);
  /// Whether `path` has the extension "kvappinstall" and opens as a package.
  virtual bool isAppFile(const std::u16string& path);

  /// Copies the part behind the first package relationship of `relationshipType` into `outputFile`
  /// through the safe writer (the old file stays as it was on any failure). False when there is no such relationship,
  /// the package cannot be read (a catalog text goes to standard error) or the file cannot be written.
  bool extractPartContentFromKorvenApp(const std::u16string& packagePath, const std::u16string& relationshipType,
                                       const std::u16string& outputFile);
  /// Unpacks every part of the package below `destinationFolder`, never writing outside it; files that exist there
  /// are replaced, others stay. Any failure throws `std::runtime_error` with the catalog text of
  /// KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR and leaves the destination as it was.
  void extractAppFile(const std::u16string& packagePath, const std::u16string& destinationFolder);
};

}  // namespace CalderWyn::addons::apps
