#pragma once

#include <optional>

#include "installer/pkgtools/KORVENRelease.h"
#include "installer/pkgtools/pkgtools_export.h"
#include "installer/pkgtools/ReleaseStatus.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace install::kpm {

/// True when `folder` has an `archives` sub-folder (a file of that name does not count).
PKGTOOLS_EXPORT bool hasArchivesFolder(const fl::filesystem::upath& folder);

/// True when `folder` is an existing folder with an `archives` sub-folder; never throws on its own and does not look
/// for release information.
PKGTOOLS_EXPORT bool isExistingCalderwynArchiveRoot(const fl::filesystem::upath& folder);

/// True when `file` is a regular file that reads as release information with a checksum; every failure to read it
/// gives false.
PKGTOOLS_EXPORT bool isVersionXMLValid(const fl::filesystem::upath& file);

/// True when `folder` holds a usable `VersionInfo.xml` or any `FileManifest.xml`, and an `archives` sub-folder.
/// Throws Exception with MissingArchivesPath for a missing folder, InvalidArchivesPath for one that is not a folder
/// and ArchivesPathNotReadable when its owner-read permission bit is clear.
PKGTOOLS_EXPORT bool isCalderwynArchiveRoot(const fl::filesystem::upath& folder);

/// The release status of the installation in `folder`, from its `VersionInfo.xml` when there is one, else from its
/// `FileManifest.xml`; empty when it has neither. Failures to read the file used pass on unchanged.
PKGTOOLS_EXPORT std::optional<ReleaseStatus> getStatusOfInstall(const fl::filesystem::upath& folder);

/// The release (with its update level) of the installation in `folder`, from its `VersionInfo.xml` when there is
/// one, else from its `FileManifest.xml`; empty when it has neither or when the `VersionInfo.xml` family is not a
/// release such as "R2024a". Failures to read the file used pass on unchanged.
PKGTOOLS_EXPORT std::optional<KORVENRelease> getReleaseOfInstall(const fl::filesystem::upath& folder);

}  // namespace install::kpm
