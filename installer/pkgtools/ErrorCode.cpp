/*
 * Turns an ErrorCode into text for streams. The output operator asks one switch for a fixed string
 * and writes it, so nothing is allocated and no state is kept. The exception dispatcher uses this
 * text in its log line for package manager exceptions.
 */
#include "installer/pkgtools/ErrorCode.h"

#include <string_view>

namespace install::kpm {
namespace {

// Only these codes print their name; the others, the unassigned values and out-of-range casts print
// "Unhandled ErrorCode".
std::string_view printedName(ErrorCode code) {
// Builds the case label and the text from one token, so the two cannot drift apart: IOError
// becomes case ErrorCode::IOError and returns "ErrorCode::IOError". The literals live for the
// whole program, which keeps the returned view valid.
#define KPM_PRINTED_NAME(name) \
  case ErrorCode::name:        \
    return "ErrorCode::" #name;
  switch (code) {
    KPM_PRINTED_NAME(IncompatibleProduct)
    KPM_PRINTED_NAME(ExistingProduct)
    KPM_PRINTED_NAME(MissingDependentProduct)
    KPM_PRINTED_NAME(MissingRequiredSpkg)
    KPM_PRINTED_NAME(BannedProduct)
    KPM_PRINTED_NAME(UnknownProduct)
    KPM_PRINTED_NAME(MissingControllingProduct)
    KPM_PRINTED_NAME(EmptyProductList)
    KPM_PRINTED_NAME(ProductRepoAdapterRuntimeError)
    KPM_PRINTED_NAME(ProductRepoAdapterDownloadError)
    KPM_PRINTED_NAME(DownloadTaskError)
    KPM_PRINTED_NAME(InvalidQFNCredentials)
    KPM_PRINTED_NAME(DestinationNotWritable)
    KPM_PRINTED_NAME(DestinationIsFile)
    KPM_PRINTED_NAME(DestinationIsEmptyPath)
    KPM_PRINTED_NAME(DestinationUnicodeCharacters)
    KPM_PRINTED_NAME(DestinationInvalidCharacters)
    KPM_PRINTED_NAME(IOError)
    KPM_PRINTED_NAME(UnsupportedRelease)
    KPM_PRINTED_NAME(UnavailableRelease)
    KPM_PRINTED_NAME(InvalidArchivesPath)
    KPM_PRINTED_NAME(MissingKorvenRootArg)
    KPM_PRINTED_NAME(InvalidKorvenRootPath)
    KPM_PRINTED_NAME(NoProductsInKorvenRoot)
    KPM_PRINTED_NAME(InstallDocCmdNotCompatibleWithKorvenRoot)
    KPM_PRINTED_NAME(UnknownException)
    KPM_PRINTED_NAME(InvalidReleaseForOsxarm64)
    KPM_PRINTED_NAME(FileManifestGenerateError)
    KPM_PRINTED_NAME(FileManifestParseError)
    KPM_PRINTED_NAME(FileManifestChecksumError)
    KPM_PRINTED_NAME(DownloadConfigurationError)
    KPM_PRINTED_NAME(InterruptedException)
    KPM_PRINTED_NAME(SameFolderDownloadError)
    KPM_PRINTED_NAME(ProductNotSupportedOnPlatform)
    KPM_PRINTED_NAME(UnsupportedOptionForInstall)
    KPM_PRINTED_NAME(UnsupportedRepoType)
    KPM_PRINTED_NAME(DependentProductNotAvailable)
    KPM_PRINTED_NAME(CustomRepoUpdateLevelMismatch)
    KPM_PRINTED_NAME(CustomRepoReleaseMismatch)
    KPM_PRINTED_NAME(CustomRepoReleaseStatusMismatch)
    KPM_PRINTED_NAME(CustomRepoAuthError)
    KPM_PRINTED_NAME(CustomRepoURLNotFound)
    KPM_PRINTED_NAME(FailedToChangeOwnership)
    KPM_PRINTED_NAME(FailedToDropRootPrivileges)
    KPM_PRINTED_NAME(FailedToRestoreRootPrivileges)
    default:
      // Because of this default, a new enumerator compiles without an entry above and prints this
      // text. DestinationNotAbsolutePath (17) is one existing code that ends up here.
      return "Unhandled ErrorCode";
  }
#undef KPM_PRINTED_NAME
}

}  // namespace

// The name is inserted as a single string, so a field width set on the stream applies to the whole
// text.
std::ostream& operator<<(std::ostream& out, const ErrorCode& code) { return out << printedName(code); }

}  // namespace install::kpm
