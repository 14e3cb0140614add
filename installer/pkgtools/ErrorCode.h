/*
 * Defines the numbered failure codes that package manager exceptions carry and the operator that
 * prints them. Each enumerator has an explicit value, so adding one does not shift the others; an
 * existing number must not be changed or reused.
 */
#pragma once

#include <ostream>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::kpm {

/// The package manager's failure kinds; the numeric values are part of the exported interface (21 to 23 are unused).
enum class ErrorCode : int {
  IncompatibleProduct = 0,
  ExistingProduct = 1,
  MissingDependentProduct = 2,
  MissingRequiredSpkg = 3,
  BannedProduct = 4,
  UnknownProduct = 5,
  MissingControllingProduct = 6,
  EmptyProductList = 7,
  ProductRepoAdapterRuntimeError = 8,
  ProductRepoAdapterDownloadError = 9,
  DownloadTaskError = 10,
  InvalidQFNCredentials = 11,
  // The dispatcher also raises this when the destination folder could not be created, not just
  // when writing was denied.
  DestinationNotWritable = 12,
  DestinationIsFile = 13,
  DestinationIsEmptyPath = 14,
  DestinationUnicodeCharacters = 15,
  DestinationInvalidCharacters = 16,
  // This code and the next two have no printed name, so streams show "Unhandled ErrorCode" for
  // them.
  DestinationNotAbsolutePath = 17,
  DestinationIsUserProfileFolder = 18,
  DestinationIsInstallerRoot = 19,
  IOError = 20,
  UnsupportedRelease = 24,
  UnavailableRelease = 25,
  InvalidArchivesPath = 26,
  MissingArchivesPath = 27,
  MissingKorvenRootArg = 28,
  InvalidKorvenRootPath = 29,
  NoProductsInKorvenRoot = 30,
  InstallDocCmdNotCompatibleWithKorvenRoot = 31,
  ProvidedArchivesKorvenRootNotCompatible = 32,
  ArchivesPathNotReadable = 33,
  MissingDestinationInInputFile = 34,
  NoProductSelectedInInputFile = 35,
  InputFileParsingError = 36,
  // The dispatcher's fallback for an exception that none of its specific handlers accepts.
  UnknownException = 37,
  MissingOrInvalidChecksumInInputFile = 38,
  MissingOptionValueInInputFile = 39,
  // Covers a checksum mismatch as well as a failed download; the dispatcher puts the software's
  // location in the product list.
  ThirdPartyDownloadError = 40,
  ThirdPartyInstallError = 41,
  ThirdPartyExtractError = 42,
  InvalidReleaseForOsxarm64 = 43,
  FileManifestGenerateError = 44,
  FileManifestParseError = 45,
  FileManifestChecksumError = 46,
  DownloadConfigurationError = 47,
  // Passed on by the dispatcher without a log line or telemetry record.
  InterruptedException = 48,
  SameFolderDownloadError = 49,
  ProductNotSupportedOnPlatform = 50,
  UnsupportedOptionForInstall = 51,
  UnsupportedRepoType = 52,
  DependentProductNotAvailable = 53,
  CustomRepoUpdateLevelMismatch = 54,
  CustomRepoReleaseMismatch = 55,
  CustomRepoReleaseStatusMismatch = 56,
  CustomRepoAuthError = 57,
  CustomRepoURLNotFound = 58,
  FailedToChangeOwnership = 59,
  FailedToDropRootPrivileges = 60,
  FailedToRestoreRootPrivileges = 61,
};

/// Writes "ErrorCode::" and the enumerator's name for the codes that have a printed name, otherwise
/// "Unhandled ErrorCode"; no newline.
PKGTOOLS_EXPORT std::ostream& operator<<(std::ostream& out, const ErrorCode& code);

}  // namespace install::kpm
