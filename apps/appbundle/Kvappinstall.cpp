/*
 * Opens app packages as read-only OPC zip packages and finds parts by relationship type instead of
 * by a fixed part name. Each operation turns its paths into native form and opens a package of its
 * own, so no open package passes from one call to the next. Manifest reading and full extraction
 * turn a failure in handling the package into a catalog exception, while the single-part copies
 * and the file test answer false. Calls share only the serializer of their thread and the
 * manifest's relationship type.
 */
#include "apps/appbundle/Kvappinstall.h"

#include <iostream>

#include "apps/appbundle/AppManifestSerializer.h"
#include "apps/appbundle/KvappBuiltinsMessages.h"
#include "apps/appbundle/detail/CatalogText.h"
#include "apps/appbundle/detail/PackageInflateLimits.h"
#include "apps/appbundle/detail/SchemaBase.h"
#include "qvfoundation_filesystem/basic_path.h"
#include "qvi18n/i18n.h"
#include "qvopcmodel/opcmodel.h"
#include "qvopcqvservices/FileSystemManager.h"
#include "qvopczippackage/ZipPhysicalPackage.h"
#include "support/SafeFileWriter.h"

namespace CalderWyn::addons::apps {
namespace {

namespace msg = kvapp_builtins::kvapp_builtins;

constexpr char16_t kPackageExtension[] = u"kvappinstall";

// The suffix is appended to the configured schema base: "primaryIcon" gives the base followed by
// "/korven/app/2012/relationships/primaryIcon". Lookups need this whole string, not the suffix
// alone.
std::u16string relationshipType(const char* suffix) {
  return fl::i18n::to_ustring(detail::schemaBase() + "/korven/app/2012/relationships/" + suffix);
}

std::u16string nativeForm(const std::u16string& path) {
  return path.empty() ? path : fl::filesystem::detail::make_native_form(path, true);
}

// The inflate limits are fetched at each opening, so a changed setting applies from the next
// package on. A failure to open leaves as an exception, which the callers' try blocks translate.
std::unique_ptr<opc::model::Package> openPackage(const std::u16string& nativePath) {
  auto package = std::make_unique<opc::model::Package>(
      std::make_shared<opc::zippackage::ZipPhysicalPackage>(nativePath, true, detail::packageInflateLimits()));
  package->open(opc::interfaces::OPEN_READ);
  return package;
}

// Each thread reuses one serializer: building its parser and writer costs more than loading a small manifest.
// A load leaves nothing of its document behind, refused or not.
AppManifestSerializer& threadSerializer() {
  thread_local AppManifestSerializer serializer;
  return serializer;
}

}  // namespace

AppManifest Kvappinstall::getAppInfo(const std::u16string& packagePath) {
  const std::u16string path = nativeForm(packagePath);
  try {
    AppManifest manifest;
    const std::unique_ptr<opc::model::Package> package = openPackage(path);
    // The schema base is read once per process, and so the type it makes.
    static const std::u16string manifestType = relationshipType("appProperties");
    // Exactly one match is required, because with two there would be no telling which manifest
    // describes the app. Zero or several end in the same catalog error as an unreadable package.
    const std::vector<opc::model::Relationship> found = package->getRelationshipsByType(manifestType);
    if (found.size() != 1) {
      throw opc::Exception("an app package needs exactly one manifest relationship");
    }
    const std::shared_ptr<opc::model::Part> part = package->getPart(opc::model::PartName(found.front().getTargetURI()));
    const std::unique_ptr<opc::InputStream> in = part->getInputStream();
    // The part's stream belongs to the open package, so the load has to finish before the package
    // is closed.
    threadSerializer().load(*in, manifest);
    package->close();
    return manifest;
  } catch (...) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR());
  }
}

bool Kvappinstall::extractPartContentFromKorvenApp(const std::u16string& packagePath,
                                                   const std::u16string& relationshipType,
                                                   const std::u16string& outputFile) {
  const std::u16string path = nativeForm(packagePath);
  try {
    const std::unique_ptr<opc::model::Package> package = openPackage(path);
    const std::vector<opc::model::Relationship> found = package->getRelationshipsByType(relationshipType);
    // Unlike in getAppInfo, a duplicate is only reported here: with two matches the message is
    // printed and the first one is still copied.
    if (found.size() > 1) {
      std::cerr << detail::catalogText(
                       msg::KVAPP_BUILTINS_INVALID_PACKAGE_ERROR(fl::i18n::to_string(packagePath).c_str()))
                << std::endl;
    }
    // Returns before the writer is created, so a package without this part leaves the output file
    // alone and prints nothing.
    if (found.empty()) {
      return false;
    }
    const std::unique_ptr<opc::InputStream> in =
        package->getPart(opc::model::PartName(found.front().getTargetURI()))->getInputStream();
    // Streamed into the file rather than held in memory, so a part of any declared size costs no memory.
    support::SafeFileWriter file(fl::i18n::to_string(outputFile));
    std::vector<std::uint8_t> buffer(64 * 1024);
    // Ends in one of two ways: a read of zero bytes marks the end of the part and commits, a
    // failed write leaves the loop without a commit. With full reads, a part of 150000 bytes
    // arrives as 65536, 65536 and 18928 bytes, then 0. An empty part commits an empty file.
    while (file.ok()) {
      const std::size_t count = in->read(buffer.data(), buffer.size());
      if (count == 0) {
        return file.commit();
      }
      file.write(buffer.data(), count);
    }
    return false;
  } catch (...) {
    // Reported on standard error, as callers of the icon and screenshot copies expect; the result says it failed.
    std::cerr << detail::catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR()) << std::flush;
    return false;
  }
}

bool Kvappinstall::extractAppIcon(const std::u16string& packagePath, const std::u16string& outputFile) {
  return extractPartContentFromKorvenApp(packagePath, relationshipType("primaryIcon"), outputFile);
}

bool Kvappinstall::extractAppScreenshot(const std::u16string& packagePath, const std::u16string& outputFile) {
  return extractPartContentFromKorvenApp(packagePath, relationshipType("primaryScreenShot"), outputFile);
}

bool Kvappinstall::isAppFile(const std::u16string& path) {
  const std::u16string native = nativeForm(path);
  // Tested first because it needs only the name; files with another extension are never opened.
  if (fl::filesystem::detail::extract_extension(native) != kPackageExtension) {
    return false;
  }
  try {
    openPackage(native)->close();
    return true;
  } catch (...) {
    return false;  // not openable as a package is exactly the answer asked for
  }
}

void Kvappinstall::extractAppFile(const std::u16string& packagePath, const std::u16string& destinationFolder) {
  // Both native paths are declared outside the try block so that the handler can still name them
  // in its message.
  const std::u16string path = nativeForm(packagePath);
  const std::u16string destination = nativeForm(destinationFolder);
  try {
    const std::unique_ptr<opc::model::Package> package = openPackage(path);
    opc::qvservices::FileSystemManager files(*package, opc::FileSystemOpsSelector());
    files.extractAll(destination, opc::qvservices::RESTORE_FOLDERS, opc::qvservices::TRANSFORM_DECODE_NAMES,
                     opc::qvservices::REPLACE_EXISTING);
    package->close();
  } catch (...) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR(path.c_str(), destination.c_str()));
  }
}

}  // namespace CalderWyn::addons::apps
