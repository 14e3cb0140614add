#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/pkgtools/KORVENRelease.h"
#include "installer/pkgtools/pkgtools_export.h"
#include "installer/pkgtools/Platform.h"
#include "installer/pkgtools/ReleaseStatus.h"
#include "qvfoundation_filesystem/basic_path.h"
#include "qvfoundation_json/Value.h"

namespace install::kpm {

/// How dependencies of the selected products are handled.
enum class DependencyInstallPolicy : std::int32_t { AcceptMissing = 0, Warning = 1, Error = 2, Automatic = 3 };

/// When install targets go to an auxiliary location.
enum class InstallToAuxiliaryLocationPolicy : std::int32_t { Always = 0, Fallback = 1, Never = 2 };

/// Whether GPU components are included.
enum class GpuFlag : std::int32_t { Include = 0, Omit = 1 };

/// Whether the JRE is included.
enum class JreFlag : std::int32_t { Include = 0, Omit = 1 };

/// Whether the installer runs as a standalone command line or inside the product.
enum class InstallerContext : std::int32_t { CommandLineStandalone = 0, InKORVEN = 1 };

/// The option record of one installer run. Every member is optional and named after its JSON key; an empty member
/// was not set by the caller. A plain value: copies share nothing. Copied and destroyed member-wise in the header,
/// so libraries that only pass the record on need not link this one.
struct InstallerOptions {
  using Path = fl::filesystem::basic_path<char, char16_t, fl::filesystem::detail::path_traits<char, char16_t>>;

  std::optional<DependencyInstallPolicy> dependencyInstallPolicy;
  std::optional<ReleaseStatus> releaseStatus;
  std::optional<bool> installDoc;
  std::optional<bool> isDownloadOnly;
  std::optional<KORVENRelease> release;
  std::optional<Path> installPath;
  std::optional<Path> archivesPath;
  std::optional<Path> korvenRootPath;
  std::optional<InstallToAuxiliaryLocationPolicy> installTargetsToAuxiliaryLocation;
  std::optional<GpuFlag> installGpu;
  std::optional<JreFlag> installJre;
  std::optional<InstallerContext> installerContext;
  std::optional<Path> inputFilePath;
  std::optional<std::vector<Platform>> platforms;
  std::optional<std::string> repoType;
  std::optional<std::string> repoBaseURL;
  std::optional<std::string> repoID;
  std::optional<std::string> repoAccessToken;
  std::optional<Path> decoupledAppBundlePath;
  std::optional<bool> isDecoupledInstallation;
  std::optional<bool> isListOnly;
};

/// The options held by the JSON object `value`; keys that name no member are ignored and a null member counts as
/// absent. Throws std::runtime_error naming the first bad member's problem (keys are read in member order).
PKGTOOLS_EXPORT InstallerOptions deserialize(const foundation::json::Value& value);

/// `deserialize` of the JSON text `text`, which must hold one object from its first to its last byte. Throws
/// foundation::json::ParserException for malformed text (the `repoAccessToken` value and the secret parts of the
/// `repoBaseURL` value masked in its excerpt), then what `deserialize` throws.
PKGTOOLS_EXPORT InstallerOptions deserializeInstallerOptionsJsonString(const std::string& text);

}  // namespace install::kpm
