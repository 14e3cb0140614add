/*
 * Pins down, number by number, how an error code prints and which message, telemetry code and exit
 * status an Exception made from it reports. One array holds the expectations and a single test
 * walks through it, so adding or changing a code means editing a row here as well as the error
 * table. The rows run from 0 to 61 without a gap, followed by -1 and 62 as values just outside
 * that range. Printing and table lookup are checked separately, because a code may have a printed
 * name without a table row, or the reverse.
 */
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "installer/pkgtools/ErrorCode.h"
#include "installer/pkgtools/Exception.h"

namespace install::kpm {
namespace {

// Expected results for one code. Rows are written by position, so the order of these fields must
// match the columns of kErrorRows; the three text fields share a type, and swapping two of them
// would still compile.
struct ErrorRow {
  // A plain integer rather than an enumerator, so a renumbered code makes the test fail instead of
  // moving along with its name, and numbers without a name can be listed too.
  int value;
  // Includes the 'ErrorCode::' prefix for a named code, and is the bare kUnhandled text for the
  // others.
  std::string_view printed;
  std::string_view primary;
  // Text, not a number, because code 48 expects it to be empty.
  std::string_view telqCode;
  // Zero is expected for code 1 alone, the case where all selected products are already installed.
  int exitStatus;
};

// Printed for a value that the stream operator has no name for. It says nothing about the table:
// 39 prints this text and still expects the message 'Input file parsing error' with 2520, while
// 16, 24 and 37 print a name and expect the defaults.
constexpr std::string_view kUnhandled = "Unhandled ErrorCode";
// Codes without a table row answer these defaults.
constexpr std::string_view kDefaultPrimary = "KPM unknown exception";
// Repeats the default row of the error table as literals instead of reading it from there, so a
// changed default shows up as a failure.
constexpr std::string_view kDefaultTelq = "3600";
// The same status as several real rows, such as 8 and 44, so it does not by itself show that a
// code has no row.
constexpr int kDefaultExit = -2;

// Every value of the enumeration, the unassigned 21 to 23 and two out-of-range casts.
constexpr ErrorRow kErrorRows[] = {
    {0, "ErrorCode::IncompatibleProduct", "Selected products are incompatible", "813", -1},
    {1, "ErrorCode::ExistingProduct", "All selected products are already installed", "820", 0},
    {2, "ErrorCode::MissingDependentProduct", "Required dependency missed on some selected products", "840", -1},
    {3, "ErrorCode::MissingRequiredSpkg", "Missing required support package dependencies", "890", -1},
    {4, "ErrorCode::BannedProduct", "Selected products are unavailable for installation", "811", -1},
    {5, "ErrorCode::UnknownProduct", "Installation files for the selected products are not available", "810", -1},
    {6, "ErrorCode::MissingControllingProduct", "Controlling product is missed on the selected products", "880", -1},
    {7, "ErrorCode::EmptyProductList", "Selected products list was empty", "812", -1},
    {8, "ErrorCode::ProductRepoAdapterRuntimeError", "QFNClient Invalid Argument", "1800", -2},
    {9, "ErrorCode::ProductRepoAdapterDownloadError", "Repo Adapter Generic Error", "1808", -2},
    {10, "ErrorCode::DownloadTaskError", "Repo Adapter Generic Error", "1808", -2},
    {11, "ErrorCode::InvalidQFNCredentials", "KPM invalid QFN credentials", "3630", -2},
    {12, "ErrorCode::DestinationNotWritable", "Unable to write to the selected folder", "3630", -1},
    {13, "ErrorCode::DestinationIsFile", "The folder is not a directory", "650", -1},
    {14, "ErrorCode::DestinationIsEmptyPath", "Destination folder cannot be empty", "720", -1},
    {15, "ErrorCode::DestinationUnicodeCharacters", "Folder names cannot contain non-English characters", "600", -1},
    {16, "ErrorCode::DestinationInvalidCharacters", kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {17, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {18, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {19, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {20, "ErrorCode::IOError", "KPM I/O exception", "3640", -1},
    {21, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {22, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {23, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {24, "ErrorCode::UnsupportedRelease", kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {25, "ErrorCode::UnavailableRelease", "Requested release is unavailable", "3650", -1},
    {26, "ErrorCode::InvalidArchivesPath", "Archives folder does not exist", "850", -1},
    {27, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {28, "ErrorCode::MissingKorvenRootArg", "Missing korvenroot argument", "4133", -1},
    {29, "ErrorCode::InvalidKorvenRootPath", "Invalid KORVEN root folder", "4123", -1},
    {30, "ErrorCode::NoProductsInKorvenRoot", "No installed products in KORVEN root", "4143", -1},
    {31, "ErrorCode::InstallDocCmdNotCompatibleWithKorvenRoot",
     "install-doc incompatible with releases older than R2023a", "4153", -1},
    {32, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {33, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {34, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {35, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {36, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {37, "ErrorCode::UnknownException", kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {38, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {39, kUnhandled, "Input file parsing error", "2520", -1},
    {40, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {41, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {42, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {43, "ErrorCode::InvalidReleaseForOsxarm64", "R2023b and newer releases supported on osxarm64", "2600", -1},
    {44, "ErrorCode::FileManifestGenerateError", "Failed to generate FileManifest.xml", "1300", -2},
    {45, "ErrorCode::FileManifestParseError", "Failed to parse FileManifest.xml", "1310", -1},
    {46, "ErrorCode::FileManifestChecksumError", "Invalid checksum in FileManifest.xml", "1320", -1},
    {47, "ErrorCode::DownloadConfigurationError", "Unable to configure the downloaded files", "1400", -2},
    {48, "ErrorCode::InterruptedException", "", "", -1},
    {49, "ErrorCode::SameFolderDownloadError", "Downloading into existing destination", "1410", -1},
    {50, "ErrorCode::ProductNotSupportedOnPlatform", "Selected products are incompatible with specified platforms",
     "814", -1},
    {51, "ErrorCode::UnsupportedOptionForInstall", "Unsupported option for install error", "2530", -1},
    {52, "ErrorCode::UnsupportedRepoType", "Unsupported option for repository type", "2540", -1},
    {53, "ErrorCode::DependentProductNotAvailable", "Products are not available", "815", -1},
    {54, "ErrorCode::CustomRepoUpdateLevelMismatch", "Update level mismatch in Custom Repository Adapter", "1818", -1},
    {55, "ErrorCode::CustomRepoReleaseMismatch", "Release mismatch in Custom Repository Adapter", "1816", -1},
    {56, "ErrorCode::CustomRepoReleaseStatusMismatch", "Release Status mismatch in Custom Repository Adapter", "1817",
     -1},
    {57, "ErrorCode::CustomRepoAuthError", "Authentication error while downloading FileManifest.xml", "1819", -1},
    {58, "ErrorCode::CustomRepoURLNotFound", "The specified URL was not found", "1820", -1},
    {59, "ErrorCode::FailedToChangeOwnership", "Failed to change folder ownership", "660", -1},
    {60, "ErrorCode::FailedToDropRootPrivileges", "Failed to drop process privileges", "3660", -2},
    {61, "ErrorCode::FailedToRestoreRootPrivileges", "Failed to restore root privileges", "3670", -2},
    {-1, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
    {62, kUnhandled, kDefaultPrimary, kDefaultTelq, kDefaultExit},
};

// Covers both outputs of a code in one pass. A new code that takes the value 62 has to replace
// that row, which now expects the unhandled text and the defaults.
TEST(ErrorCodeTable, EveryCodePrintsAndAnswersItsRow) {
  for (const ErrorRow& row : kErrorRows) {
    // Adds the number to each failure message; without it a mismatch would not tell which row it
    // came from, as all rows share the same checks.
    SCOPED_TRACE(row.value);
    const auto code = static_cast<ErrorCode>(row.value);
    // A fresh stream for each row, since a shared one would still hold the names printed before.
    std::ostringstream printed;
    printed << code;
    // EXPECT rather than ASSERT lets the loop continue, so one run reports the mismatches of all
    // rows.
    EXPECT_EQ(printed.str(), row.printed);

    // Built from the code alone, so what the getters return below depends on nothing but the code.
    const Exception e(code);
    EXPECT_EQ(e.getPrimaryErrorMessage(), row.primary);
    // Has no column in ErrorRow because the expectation is the same for every code, with or
    // without a table row.
    EXPECT_EQ(e.getSecondaryErrorMessage(), "");
    EXPECT_EQ(e.getTELQErrorCode(), row.telqCode);
    EXPECT_EQ(e.getTELQExitStatusCode(), row.exitStatus);
  }
}

}  // namespace
}  // namespace install::kpm
