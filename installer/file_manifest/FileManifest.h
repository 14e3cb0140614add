#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The per-installation file manifest `FileManifest.xml` and its record.
namespace install::file_manifest {

/// Release status of an installation or repository.
enum class Status : std::int32_t { Release = 0, Prerelease = 1, Development = 2 };

/// Half-year letter of a release.
enum class Suffix : std::int32_t { a = 0, b = 1 };

/// The contents of one `FileManifest.xml`: a plain value, copied and returned whole.
struct FileManifest {
  std::int32_t year;
  Suffix suffix;
  Status status;
  std::int32_t updateLevel;
  std::vector<std::u16string> availableProducts;
  std::vector<std::u16string> availableSupportPackages;
  std::vector<std::string> supportPackageReleases;
};

/// Name of the manifest file inside its folder.
inline constexpr char16_t kFileManifestFileName[] = u"FileManifest.xml";

/// Element names of the file.
inline constexpr char kRootElement[] = "file_manifest";
inline constexpr char kReleaseElement[] = "release";
inline constexpr char kStatusElement[] = "status";
inline constexpr char kUpdateLevelElement[] = "update_level";
inline constexpr char kChecksumElement[] = "checksum";
inline constexpr char kAvailableProductsElement[] = "available_products";
inline constexpr char kProductElement[] = "product";
inline constexpr char kAvailableSupportPackagesElement[] = "available_support_packages";
inline constexpr char kSupportPackageElement[] = "spkg";
inline constexpr char kSupportPackageReleasesElement[] = "support_package_releases";
inline constexpr char kSupportPackageReleaseElement[] = "id";

/// Content of the checksum element while the checksum is computed.
inline constexpr char kChecksumPlaceholder[] = "PLACEHOLDER";

/// Primary messages of the manifest exceptions.
inline constexpr char kGenerateTempFileFailedMessage[] = "Failed to generate temporary FileManifest.xml";
inline constexpr char kChecksumCalculationFailedMessage[] = "Failed to calculate checksum for FileManifest.xmL";
inline constexpr char kGenerateFailedMessage[] = "Failed to generate FileManifest.xml";
inline constexpr char kParseFailedMessage[] = "Failed to parse FileManifest.xml";
inline constexpr char kInvalidChecksumMessage[] = "Invalid checksum in FileManifest.xml";

/// Diagnostic log channel of the library.
inline constexpr char kLogChannel[] = "install::file_manifest";

}  // namespace install::file_manifest
