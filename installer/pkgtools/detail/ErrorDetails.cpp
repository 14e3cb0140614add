/*
 * Maps each error code to the message, telemetry code and exit status reported for it. The table
 * and the default row are built once as constants, and lookupErrorDetails is the only way to reach
 * them from outside. Rows are filled by position: primary message, secondary message, telemetry
 * code, exit status. The secondary message is empty throughout, and the exit status is -1 or -2
 * except for ExistingProduct, which has 0. A code should appear in one row only, since the map
 * keeps a single entry per key and drops the other without an error.
 */
#include "installer/pkgtools/detail/ErrorDetails.h"

#include <map>

namespace install::kpm::detail {
namespace {

using enum ErrorCode;

// Codes without a row answer kDefaultDetails. Look-alike rows (9 and 10, 11 and 12) are distinct on purpose.
const std::map<ErrorCode, ErrorDetails> errorDetailsByCode = {
    {IncompatibleProduct, {"Selected products are incompatible", "", "813", -1}},
    {ExistingProduct, {"All selected products are already installed", "", "820", 0}},
    {MissingDependentProduct, {"Required dependency missed on some selected products", "", "840", -1}},
    {MissingRequiredSpkg, {"Missing required support package dependencies", "", "890", -1}},
    {BannedProduct, {"Selected products are unavailable for installation", "", "811", -1}},
    {UnknownProduct, {"Installation files for the selected products are not available", "", "810", -1}},
    {MissingControllingProduct, {"Controlling product is missed on the selected products", "", "880", -1}},
    {EmptyProductList, {"Selected products list was empty", "", "812", -1}},
    {ProductRepoAdapterRuntimeError, {"QFNClient Invalid Argument", "", "1800", -2}},
    {ProductRepoAdapterDownloadError, {"Repo Adapter Generic Error", "", "1808", -2}},
    {DownloadTaskError, {"Repo Adapter Generic Error", "", "1808", -2}},
    {InvalidQFNCredentials, {"KPM invalid QFN credentials", "", "3630", -2}},
    {DestinationNotWritable, {"Unable to write to the selected folder", "", "3630", -1}},
    {DestinationIsFile, {"The folder is not a directory", "", "650", -1}},
    {DestinationIsEmptyPath, {"Destination folder cannot be empty", "", "720", -1}},
    {DestinationUnicodeCharacters, {"Folder names cannot contain non-English characters", "", "600", -1}},
    {IOError, {"KPM I/O exception", "", "3640", -1}},
    {UnavailableRelease, {"Requested release is unavailable", "", "3650", -1}},
    {InvalidArchivesPath, {"Archives folder does not exist", "", "850", -1}},
    {MissingKorvenRootArg, {"Missing korvenroot argument", "", "4133", -1}},
    {InvalidKorvenRootPath, {"Invalid KORVEN root folder", "", "4123", -1}},
    {NoProductsInKorvenRoot, {"No installed products in KORVEN root", "", "4143", -1}},
    {InstallDocCmdNotCompatibleWithKorvenRoot,
     {"install-doc incompatible with releases older than R2023a", "", "4153", -1}},
    {MissingOptionValueInInputFile, {"Input file parsing error", "", "2520", -1}},
    {InvalidReleaseForOsxarm64, {"R2023b and newer releases supported on osxarm64", "", "2600", -1}},
    {FileManifestGenerateError, {"Failed to generate FileManifest.xml", "", "1300", -2}},
    {FileManifestParseError, {"Failed to parse FileManifest.xml", "", "1310", -1}},
    {FileManifestChecksumError, {"Invalid checksum in FileManifest.xml", "", "1320", -1}},
    {DownloadConfigurationError, {"Unable to configure the downloaded files", "", "1400", -2}},
    {InterruptedException, {"", "", "", -1}},
    {SameFolderDownloadError, {"Downloading into existing destination", "", "1410", -1}},
    {ProductNotSupportedOnPlatform, {"Selected products are incompatible with specified platforms", "", "814", -1}},
    {UnsupportedOptionForInstall, {"Unsupported option for install error", "", "2530", -1}},
    {UnsupportedRepoType, {"Unsupported option for repository type", "", "2540", -1}},
    {DependentProductNotAvailable, {"Products are not available", "", "815", -1}},
    {CustomRepoUpdateLevelMismatch, {"Update level mismatch in Custom Repository Adapter", "", "1818", -1}},
    {CustomRepoReleaseMismatch, {"Release mismatch in Custom Repository Adapter", "", "1816", -1}},
    {CustomRepoReleaseStatusMismatch, {"Release Status mismatch in Custom Repository Adapter", "", "1817", -1}},
    {CustomRepoAuthError, {"Authentication error while downloading FileManifest.xml", "", "1819", -1}},
    {CustomRepoURLNotFound, {"The specified URL was not found", "", "1820", -1}},
    {FailedToChangeOwnership, {"Failed to change folder ownership", "", "660", -1}},
    {FailedToDropRootPrivileges, {"Failed to drop process privileges", "", "3660", -2}},
    {FailedToRestoreRootPrivileges, {"Failed to restore root privileges", "", "3670", -2}},
};

// No table row uses telemetry code 3600, so in reports it marks a code that has no row. This
// differs from InterruptedException, which does have a row, but one with empty texts and exit
// status -1.
const ErrorDetails kDefaultDetails{"KPM unknown exception", "", "3600", -2};

}  // namespace

// Returns a reference into static data, so nothing is copied and callers may hold it until the
// library's static objects are destroyed. The lookup does not throw for an unknown code, which
// lets error reporting go on with the default texts.
const ErrorDetails& lookupErrorDetails(ErrorCode code) {
  const auto row = errorDetailsByCode.find(code);
  // A missing row is a normal outcome, not a failure: a value cast from an integer outside the
  // enumeration ends here just like a named code nobody gave a row. DownloadTaskError, by
  // contrast, finds its row and answers 1808 with -2.
  return row == errorDetailsByCode.end() ? kDefaultDetails : row->second;
}

}  // namespace install::kpm::detail
