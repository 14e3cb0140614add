/*
 * Checks the exact text that outputMessageForPackageManagerException writes for an exception
 * combined with the options of the run. The fixture replaces the message catalog through an
 * environment variable, so its tests see message keys and arguments instead of prose. One large
 * table covers the error codes, and a separate test covers the choice between two paths. The last
 * test does without the fixture and compares against real catalog text, which is why the variable
 * must be unset again after each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "installer/pkgtools/ExceptionOutput.h"
#include "support/testing/ScratchFolder.h"

namespace install::kpm {
namespace {

using ProductList = std::vector<std::u16string>;

// Points the catalog folder at an empty folder, so that each message is printed as "kpm:errors:<key>" with its
// arguments in parentheses: the output shows which key and which arguments were chosen.
class ExceptionOutput : public ::testing::Test {
 protected:
  // m_catalogs is already constructed when this body runs, although it is declared further down,
  // so its path is valid here. The 1 makes setenv replace a value that is already present.
  ExceptionOutput() { ::setenv("KORVEN_MESSAGE_CATALOG_DIR", m_catalogs.path().c_str(), 1); }
  // The body of a destructor runs before members are destroyed, so the variable is gone before the
  // folder object is.
  ~ExceptionOutput() override { ::unsetenv("KORVEN_MESSAGE_CATALOG_DIR"); }

  // Returns everything written, including the final newline, so the tests compare the output byte
  // by byte. Leaving out options means a run in which neither a release nor a path was set by the
  // test.
  static std::string output(const Exception& exception, const InstallerOptions& options = {}) {
    std::ostringstream out;
    outputMessageForPackageManagerException(out, exception, options);
    return out.str();
  }

 private:
  ::support::testing::ScratchFolder m_catalogs;
};

// Options with just a release. The name may include an update level, as in "R2024bU2", because the
// messages treat it differently: the incompatible product message prints "R2024b", while the
// unsupported release message keeps the whole "R2023bU7".
InstallerOptions withRelease(const char* release) {
  InstallerOptions options;
  options.release = KORVENRelease(release);
  return options;
}

// Takes the value as a parameter so that the table can also set false explicitly and show that it
// selects the same message as options left at their defaults.
InstallerOptions downloadOnly(bool value) {
  InstallerOptions options;
  options.isDownloadOnly = value;
  return options;
}

// One row: an exception and the options go in, and the complete output is expected back.
struct OutputCase {
  const char* name;
  Exception exception;
  InstallerOptions options;
  // An empty string asserts that nothing at all is written, not even a newline.
  const char* expected;
};

// Each row fixes the key chosen for a code, which texts become arguments in parentheses, and
// whether the products follow on lines of their own.
TEST_F(ExceptionOutput, EachCodeWritesItsMessageWithItsArguments) {
  // The space in the first name tells two uses apart. In a product list it is printed as
  // "Alpha_Toolbox", one product on each line, while as a message argument it stays "Alpha
  // Toolbox". The second name shows that the incompatible product message uses the first product
  // only.
  const ProductList twoProducts{u"Alpha Toolbox", u"Beta"};
  // The third-party messages take the first entry of the product list as their argument, and here
  // that entry is a path. With an empty list they print "()" instead of failing.
  const ProductList oneProduct{u"/opt/3p/x"};
  // Some rows exist for their fallbacks. The incompatible product message needs a release option,
  // a product and a release in the exception; if one is absent, the shorter key without arguments
  // is used. The two release errors turn into MissingRequiredOption (--release) when no release
  // was given. The ownership and drop root rows pass products that must not be printed, whereas
  // the restore root row lists them. The last rows, including the codes 22, 62 and -1 made by a
  // cast, must write nothing, so an unknown code has to pass through quietly.
  const OutputCase cases[] = {
      {"incompatible, all parts", Exception(ErrorCode::IncompatibleProduct, twoProducts, u"R2022a"),
       withRelease("R2024bU2"), "kpm:errors:IncompatibleReleaseVersion3 (R2024b, Alpha Toolbox, R2022a)\n"},
      {"incompatible, no release in exception", Exception(ErrorCode::IncompatibleProduct, twoProducts),
       withRelease("R2024b"), "kpm:errors:IncompatibleReleaseVersion\n"},
      {"incompatible, no products", Exception(ErrorCode::IncompatibleProduct, ProductList{}, u"R2022a"),
       withRelease("R2024b"), "kpm:errors:IncompatibleReleaseVersion\n"},
      {"incompatible, no release option",
       Exception(ErrorCode::IncompatibleProduct, twoProducts, u"R2022a"),
       {},
       "kpm:errors:IncompatibleReleaseVersion\n"},
      {"existing", Exception(ErrorCode::ExistingProduct), {}, "kpm:errors:ExistingProducts\n"},
      {"existing, not download only", Exception(ErrorCode::ExistingProduct), downloadOnly(false),
       "kpm:errors:ExistingProducts\n"},
      {"existing, download only", Exception(ErrorCode::ExistingProduct), downloadOnly(true),
       "kpm:errors:ExistingDownloadedProducts\n"},
      {"missing dependent",
       Exception(ErrorCode::MissingDependentProduct, twoProducts),
       {},
       "kpm:errors:MissingDependentProducts\nAlpha_Toolbox\nBeta\n"},
      {"missing spkg",
       Exception(ErrorCode::MissingRequiredSpkg, twoProducts),
       {},
       "kpm:errors:MissingRequiredSpkgs\nAlpha_Toolbox\nBeta\n"},
      {"banned",
       Exception(ErrorCode::BannedProduct, ProductList{u"A B C"}),
       {},
       "kpm:errors:UnsupportedProducts\nA_B_C\n"},
      {"unknown product", Exception(ErrorCode::UnknownProduct), {}, "kpm:errors:NonExistantProducts\n"},
      {"controlling",
       Exception(ErrorCode::MissingControllingProduct, ProductList{u"X"}),
       {},
       "kpm:errors:MissingControllingProducts\nX\n"},
      {"empty list",
       Exception(ErrorCode::EmptyProductList, ProductList{u"\u00e9 x"}),
       {},
       "kpm:errors:NoValidProducts\n\xc3\xa9_x\n"},
      {"repo runtime",
       Exception(ErrorCode::ProductRepoAdapterRuntimeError, twoProducts),
       {},
       "kpm:errors:DownloadError\n"},
      {"repo download", Exception(ErrorCode::ProductRepoAdapterDownloadError), {}, "kpm:errors:DownloadError\n"},
      {"download task", Exception(ErrorCode::DownloadTaskError), {}, "kpm:errors:DownloadError\n"},
      {"credentials", Exception(ErrorCode::InvalidQFNCredentials), {}, "kpm:errors:InvalidQFNCredentials (2026.3)\n"},
      {"not writable",
       Exception(ErrorCode::DestinationNotWritable, std::u16string(u"/opt/k")),
       {},
       "kpm:errors:DestinationNotWritable (/opt/k)\n"},
      {"is file", Exception(ErrorCode::DestinationIsFile), {}, "kpm:errors:DestinationIsFile\n"},
      {"empty path", Exception(ErrorCode::DestinationIsEmptyPath), {}, "kpm:errors:DestinationIsEmptyPath\n"},
      {"unicode",
       Exception(ErrorCode::DestinationUnicodeCharacters),
       {},
       "kpm:errors:DestinationContainedUnicodeCharacters\n"},
      {"invalid chars",
       Exception(ErrorCode::DestinationInvalidCharacters),
       {},
       "kpm:errors:DestinationContainedInvalidCharacters\n"},
      {"relative", Exception(ErrorCode::DestinationNotAbsolutePath), {}, "kpm:errors:DestinationNotAbsolutePath\n"},
      {"profile",
       Exception(ErrorCode::DestinationIsUserProfileFolder),
       {},
       "kpm:errors:DestinationIsUserProfileFolder\n"},
      {"installer root",
       Exception(ErrorCode::DestinationIsInstallerRoot),
       {},
       "kpm:errors:DestinationIsInstallerRoot\n"},
      {"io", Exception(ErrorCode::IOError), {}, "kpm:errors:IOError\n"},
      {"unsupported release", Exception(ErrorCode::UnsupportedRelease), withRelease("R2023bU7"),
       "kpm:errors:UnsupportedRelease (R2023bU7)\n"},
      {"unsupported, no release option",
       Exception(ErrorCode::UnsupportedRelease),
       {},
       "kpm:errors:MissingRequiredOption (--release)\n"},
      {"unavailable release", Exception(ErrorCode::UnavailableRelease), withRelease("R2025a"),
       "kpm:errors:UnavailableRelease (R2025a)\n"},
      {"unavailable, no release option",
       Exception(ErrorCode::UnavailableRelease),
       {},
       "kpm:errors:MissingRequiredOption (--release)\n"},
      {"invalid archives", Exception(ErrorCode::InvalidArchivesPath), {}, "kpm:errors:InvalidArchivesPath\n"},
      {"missing archives", Exception(ErrorCode::MissingArchivesPath), {}, "kpm:errors:MissingArchivesPath\n"},
      {"missing root arg", Exception(ErrorCode::MissingKorvenRootArg), {}, "kpm:errors:MissingKorvenRootArg\n"},
      {"invalid root", Exception(ErrorCode::InvalidKorvenRootPath), {}, "kpm:errors:InvalidKorvenRootPath\n"},
      {"doc with root",
       Exception(ErrorCode::InstallDocCmdNotCompatibleWithKorvenRoot),
       {},
       "kpm:errors:InstallDocCmdNotCompatibleWithKorvenRoot\n"},
      {"archives with root",
       Exception(ErrorCode::ProvidedArchivesKorvenRootNotCompatible),
       {},
       "kpm:errors:ProvidedArchivesKorvenRootNotCompatible\n"},
      {"input destination",
       Exception(ErrorCode::MissingDestinationInInputFile),
       {},
       "kpm:errors:MissingDestinationInInputFile\n"},
      {"input selection",
       Exception(ErrorCode::NoProductSelectedInInputFile),
       {},
       "kpm:errors:NoProductSelectedInInputFile\n"},
      {"input parsing", Exception(ErrorCode::InputFileParsingError), {}, "kpm:errors:InputFileParsingError\n"},
      {"unknown", Exception(ErrorCode::UnknownException), {}, "kpm:errors:UnexpectedError\n"},
      {"unknown, download only", Exception(ErrorCode::UnknownException), downloadOnly(true),
       "kpm:errors:UnexpectedDownloadError\n"},
      {"input checksum",
       Exception(ErrorCode::MissingOrInvalidChecksumInInputFile),
       {},
       "kpm:errors:MissingOrInvalidChecksumInInputFile\n"},
      {"input option",
       Exception(ErrorCode::MissingOptionValueInInputFile, std::string("destinationFolder")),
       {},
       "kpm:errors:MissingOptionValueInInputFile (destinationFolder)\n"},
      {"3p download",
       Exception(ErrorCode::ThirdPartyDownloadError, oneProduct),
       {},
       "kpm:errors:ThirdPartyDownloadError (/opt/3p/x)\n"},
      {"3p install",
       Exception(ErrorCode::ThirdPartyInstallError, oneProduct),
       {},
       "kpm:errors:ThirdPartyInstallError (/opt/3p/x)\n"},
      {"3p install, empty list",
       Exception(ErrorCode::ThirdPartyInstallError),
       {},
       "kpm:errors:ThirdPartyInstallError ()\n"},
      {"3p extract", Exception(ErrorCode::ThirdPartyExtractError), {}, "kpm:errors:ThirdPartyExtractError\n"},
      {"osxarm64", Exception(ErrorCode::InvalidReleaseForOsxarm64), {}, "kpm:errors:InvalidReleaseForOsxarm64\n"},
      {"manifest generate",
       Exception(ErrorCode::FileManifestGenerateError),
       {},
       "kpm:errors:DownloadConfigurationError\n"},
      {"manifest parse", Exception(ErrorCode::FileManifestParseError), {}, "kpm:errors:FileManifestParseError\n"},
      {"manifest checksum",
       Exception(ErrorCode::FileManifestChecksumError),
       {},
       "kpm:errors:FileManifestChecksumError\n"},
      {"download configuration",
       Exception(ErrorCode::DownloadConfigurationError),
       {},
       "kpm:errors:DownloadConfigurationError\n"},
      {"same folder", Exception(ErrorCode::SameFolderDownloadError), {}, "kpm:errors:SameFolderDownloadError\n"},
      {"platform",
       Exception(ErrorCode::ProductNotSupportedOnPlatform, twoProducts),
       {},
       "kpm:errors:ProductNotSupportedOnPlatform\nAlpha_Toolbox\nBeta\n"},
      {"option for install",
       Exception(ErrorCode::UnsupportedOptionForInstall, std::string("--platforms")),
       {},
       "kpm:errors:OptionNotSupportedForInstall (--platforms)\n"},
      {"repo type",
       Exception(ErrorCode::UnsupportedRepoType, std::string("ftp")),
       {},
       "kpm:errors:UnsupportedRepoType (ftp)\n"},
      {"dependent unavailable",
       Exception(ErrorCode::DependentProductNotAvailable, twoProducts),
       {},
       "kpm:errors:DependentProductNotAvailable\nAlpha_Toolbox\nBeta\n"},
      {"update level",
       Exception(ErrorCode::CustomRepoUpdateLevelMismatch, ProductList{u"Update3"}),
       {},
       "kpm:errors:CustomRepoUpdateLevelMismatch (Update3)\n"},
      {"repo release",
       Exception(ErrorCode::CustomRepoReleaseMismatch, ProductList{u"R2024a"}),
       {},
       "kpm:errors:CustomRepoReleaseMismatch (R2024a)\n"},
      {"repo status",
       Exception(ErrorCode::CustomRepoReleaseStatusMismatch, ProductList{u"Prerelease"}),
       {},
       "kpm:errors:CustomRepoReleaseStatusMismatch (Prerelease)\n"},
      {"repo auth", Exception(ErrorCode::CustomRepoAuthError), {}, "kpm:errors:CustomRepoAuthError\n"},
      {"repo url", Exception(ErrorCode::CustomRepoURLNotFound), {}, "kpm:errors:CustomRepoURLNotFound\n"},
      {"ownership",
       Exception(ErrorCode::FailedToChangeOwnership, twoProducts),
       {},
       "kpm:errors:FailedToChangeOwnership\n"},
      {"drop root",
       Exception(ErrorCode::FailedToDropRootPrivileges, twoProducts),
       {},
       "kpm:errors:FailedToDropRootPrivileges\n"},
      {"restore root",
       Exception(ErrorCode::FailedToRestoreRootPrivileges, twoProducts),
       {},
       "kpm:errors:FailedToRestoreRootPrivileges\nAlpha_Toolbox\nBeta\n"},
      {"not readable", Exception(ErrorCode::ArchivesPathNotReadable), {}, ""},
      {"interrupted", Exception(ErrorCode::InterruptedException), {}, ""},
      {"unassigned 22", Exception(static_cast<ErrorCode>(22)), {}, ""},
      {"out of range", Exception(static_cast<ErrorCode>(62)), {}, ""},
      {"negative", Exception(static_cast<ErrorCode>(-1)), {}, ""},
  };
  for (const OutputCase& c : cases) {
    // Names the row in a failure message, as the expected text alone can be the same for several
    // rows, such as the three DownloadError ones.
    SCOPED_TRACE(c.name);
    // A mismatch is not fatal, so one run reports all the rows that differ.
    EXPECT_EQ(output(c.exception, c.options), c.expected);
  }
}

// This message has one path argument and two possible sources. The root path wins when it is set,
// and the destination serves as the fallback.
TEST_F(ExceptionOutput, NoProductsInRootNamesTheRootBeforeTheDestination) {
  InstallerOptions options;
  // With only the destination set, the message has to name "/dest".
  options.installPath = InstallerOptions::Path(u"/dest");
  EXPECT_EQ(output(Exception(ErrorCode::NoProductsInKorvenRoot), options),
            "kpm:errors:NoProductsInKorvenRoot (/dest)\n");
  options.korvenRootPath = InstallerOptions::Path(u"/root/\u00e9");
  EXPECT_EQ(output(Exception(ErrorCode::NoProductsInKorvenRoot), options),
            "kpm:errors:NoProductsInKorvenRoot (/root/\xc3\xa9)\n");
}

// A plain TEST under another suite name, so the fixture does not redirect the catalog. It guards
// what the key-based tests cannot see: that the catalog has a text for this key and that this text
// is what gets printed.
TEST(ExceptionOutputShippedCatalog, ProductLinesFollowTheCatalogText) {
  std::ostringstream out;
  outputMessageForPackageManagerException(
      out, Exception(ErrorCode::MissingDependentProduct, ProductList{u"Alpha Toolbox", u"Beta"}), {});
  // The newline after the sentence and after each product is part of the expectation. Rewording
  // the message in the catalog means updating this text too.
  EXPECT_EQ(out.str(),
            "The following products need other products that were not requested. Add them and try again:\n"
            "Alpha_Toolbox\nBeta\n");
}

}  // namespace
}  // namespace install::kpm
