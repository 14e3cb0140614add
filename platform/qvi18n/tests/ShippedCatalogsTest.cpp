/*
 * Looks up a fixed list of messages in the catalogs found next to the library, and fails for those
 * that only yield the fallback text. Each test first removes the folder setting from the
 * environment, because a value inherited from outside would lead the lookup to other files. A
 * catalog that does not parse makes the lookup throw, which fails the test as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "qvi18n/i18n.h"

namespace {

// Pairs one catalog with the keys that must be present in it; extra keys in the file go unnoticed.
struct ShippedCatalog {
  // Component as the lookup takes it: "kpm:errors" stands for kpm/errors.msg below the catalog
  // folder.
  const char* component;
  std::vector<const char*> keys;
};

// Every key the installer libraries ask for; a missing one would show as "<component>:<key>".
const ShippedCatalog kShipped[] = {
    {"kpm:errors",
     {"IncompatibleReleaseVersion",
      "IncompatibleReleaseVersion3",
      "ExistingProducts",
      "ExistingDownloadedProducts",
      "MissingDependentProducts",
      "MissingRequiredSpkgs",
      "UnsupportedProducts",
      "NonExistantProducts",
      "MissingControllingProducts",
      "NoValidProducts",
      "DownloadError",
      "InvalidQFNCredentials",
      "DestinationNotWritable",
      "DestinationIsFile",
      "DestinationIsEmptyPath",
      "DestinationContainedUnicodeCharacters",
      "DestinationContainedInvalidCharacters",
      "DestinationNotAbsolutePath",
      "DestinationIsUserProfileFolder",
      "DestinationIsInstallerRoot",
      "IOError",
      "UnsupportedRelease",
      "MissingRequiredOption",
      "UnavailableRelease",
      "InvalidArchivesPath",
      "MissingArchivesPath",
      "MissingKorvenRootArg",
      "InvalidKorvenRootPath",
      "NoProductsInKorvenRoot",
      "InstallDocCmdNotCompatibleWithKorvenRoot",
      "ProvidedArchivesKorvenRootNotCompatible",
      "MissingDestinationInInputFile",
      "NoProductSelectedInInputFile",
      "InputFileParsingError",
      "UnexpectedError",
      "UnexpectedDownloadError",
      "MissingOrInvalidChecksumInInputFile",
      "MissingOptionValueInInputFile",
      "ThirdPartyDownloadError",
      "ThirdPartyInstallError",
      "ThirdPartyExtractError",
      "InvalidReleaseForOsxarm64",
      "FileManifestParseError",
      "FileManifestChecksumError",
      "DownloadConfigurationError",
      "SameFolderDownloadError",
      "ProductNotSupportedOnPlatform",
      "OptionNotSupportedForInstall",
      "UnsupportedRepoType",
      "DependentProductNotAvailable",
      "CustomRepoUpdateLevelMismatch",
      "CustomRepoReleaseMismatch",
      "CustomRepoReleaseStatusMismatch",
      "CustomRepoAuthError",
      "CustomRepoURLNotFound",
      "FailedToChangeOwnership",
      "FailedToDropRootPrivileges",
      "FailedToRestoreRootPrivileges"}},
    {"kpm:messages", {"InvalidUpdateLevelSyntax", "UnsupportedUpdateLevel"}},
    {"kvapp_builtins:kvapp_builtins",
     {"KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR", "KVAPP_BUILTINS_XML_READ_ERROR",
      "KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION", "KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR",
      "KVAPP_BUILTINS_INVALID_PACKAGE_ERROR", "KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR"}},
    {"KORVEN:virtualfilesystem",
     {"invalidLocation", "permissionDenied", "resourceNotFound", "readOnlyProvider", "fileTooLarge", "resourceInUse",
      "noSpaceLeft", "ioError", "unknownError"}},
};

TEST(ShippedCatalogs, HoldEveryKeyTheLibrariesUse) {
  ::unsetenv("KORVEN_MESSAGE_CATALOG_DIR");
  for (const ShippedCatalog& catalog : kShipped) {
    for (const char* key : catalog.keys) {
      // Names the component and key in a failure message, since the comparison itself sits in a
      // loop and would not tell which entry was meant.
      SCOPED_TRACE(std::string(catalog.component) + " " + key);
      const std::u16string text =
          fl::i18n::MessageCatalog::get_message(resource_core::BaseMsgID(catalog.component, key, 0));
      const std::string fallback = std::string(catalog.component) + ":" + key;
      // Widening char by char is enough because the components and keys are plain ASCII. EXPECT
      // lets the loop go on, so one run reports every missing key.
      EXPECT_NE(text, std::u16string(fallback.begin(), fallback.end()));
    }
  }
}

TEST(ShippedCatalogs, FillArguments) {
  ::unsetenv("KORVEN_MESSAGE_CATALOG_DIR");
  // Two places, as the expected sentence shows both the package and the destination.
  resource_core::BaseMsgID id("kvapp_builtins:kvapp_builtins", "KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR", 2);
  id.set_argument(0, std::u16string(u"/p/app.kvappinstall"));
  id.set_argument(1, std::u16string(u"/dest"));
  // Compares the full sentence, so rewording this message in the catalog means changing the test
  // too.
  EXPECT_EQ(fl::i18n::MessageCatalog::get_message(id),
            u"The app package /p/app.kvappinstall could not be extracted to /dest.");
}

}  // namespace
