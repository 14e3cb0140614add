/*
 * Turns a package-manager exception into localized text in two steps: userMessageFor chooses a
 * catalog key, its arguments and whether products are listed, and catalogText resolves that choice
 * to UTF-8. outputMessageForPackageManagerException joins the two and writes the result to the
 * caller's stream. The choice rests on the error code and, for some codes, also on the run's
 * options or on data the exception carries. No state is kept between calls, but the same exception
 * can give different text when the options differ.
 */
#include "installer/pkgtools/ExceptionOutput.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvi18n/i18n.h"

namespace install::kpm {
namespace {

constexpr char kCatalogComponent[] = "kpm:errors";
// The package manager's version, named by the invalid-credentials message.
constexpr char kPackageManagerVersion[] = "2026.3";

// One user message: its catalog key, the values put into it and whether the product list follows it.
struct UserMessage {
  // Not derivable from the enumerator's name: BannedProduct uses "UnsupportedProducts" and
  // UnknownProduct uses "NonExistantProducts", so a renamed error code must leave its key alone.
  std::string key;
  // Positional: catalogText sets element 0 as argument 0 and so on, so reordering the values
  // changes which placeholder each one fills.
  std::vector<resource_core::BaseMsgID::Argument> arguments;
  // Read only when the message is written out; catalogText ignores it, so the product lines never
  // become part of the catalog text.
  bool productLines = false;
};

// For messages that stand alone: products carried by the exception are not listed after them, so a
// code that wants to name one must pass it as an argument.
UserMessage plain(std::string key, std::vector<resource_core::BaseMsgID::Argument> arguments = {}) {
  return UserMessage{std::move(key), std::move(arguments), false};
}

// Takes no arguments, so for these codes the products reach the user only through the lines
// appended after the text.
UserMessage lines(std::string key) { return UserMessage{std::move(key), {}, true}; }

// The first product, which codes about one piece of software or one repository text expect; empty when none.
std::u16string firstProduct(const std::vector<std::u16string>& products) {
  // front() on an empty vector is undefined, hence the test. The empty string still fills the
  // argument slot, so the message keeps its argument count of one.
  return products.empty() ? std::u16string() : products.front();
}

// An unset flag counts as false, so a run that never set isDownloadOnly gets the installation
// wording.
bool holdsTrue(const std::optional<bool>& flag) { return flag.value_or(false); }

// Codes that expect the release option fall back to asking for it when it is absent.
UserMessage releaseMessage(const char* key, const InstallerOptions& options) {
  // Guards the dereference below, which is undefined on an empty optional. The key passed in is
  // dropped here, and the message names the "--release" option instead.
  if (!options.release) {
    return plain("MissingRequiredOption", {std::string("--release")});
  }
  return plain(key, {options.release->asStringFullInfo()});
}

std::string rootFolderText(const InstallerOptions& options) {
  // korvenRootPath wins when both are set, even if it holds an empty path; installPath counts only
  // when the other is unset. Both operands are members of the same type, so the reference binds to
  // the one in `options` without a copy.
  const std::optional<InstallerOptions::Path>& folder =
      options.korvenRootPath ? options.korvenRootPath : options.installPath;
  return folder ? fl::i18n::ustring_to_utf8(folder->string()) : std::string();
}

// The switch has no default on purpose of safety for edits: a compiler that warns about unhandled
// enumerators can then point at a code added without a message.
std::optional<UserMessage> userMessageFor(const Exception& exception, const InstallerOptions& options) {
  const std::vector<std::u16string> products = exception.getProductList();
  switch (exception.getErrorCode()) {
    case ErrorCode::IncompatibleProduct: {
      const std::optional<std::u16string> release = exception.getRelease();
      // All three parts are needed for the detailed text, and the test also protects front() and
      // both dereferences below. If one is missing, the message without arguments is used.
      if (!products.empty() && release && options.release) {
        // With products {"A", "B"} and the exception's release "R2025b", the arguments are the
        // release from the options, "A" and "R2025b"; "B" is not mentioned.
        return plain("IncompatibleReleaseVersion3",
                     {options.release->asString(), products.front(), fl::i18n::ustring_to_utf8(*release)});
      }
      return plain("IncompatibleReleaseVersion");
    }
    case ErrorCode::ExistingProduct:
      // One code, two texts: a download-only run is told about downloaded products, any other run
      // about installed ones.
      return plain(holdsTrue(options.isDownloadOnly) ? "ExistingDownloadedProducts" : "ExistingProducts");
    case ErrorCode::MissingDependentProduct:
      return lines("MissingDependentProducts");
    case ErrorCode::MissingRequiredSpkg:
      return lines("MissingRequiredSpkgs");
    case ErrorCode::BannedProduct:
      return lines("UnsupportedProducts");
    case ErrorCode::UnknownProduct:
      return lines("NonExistantProducts");
    case ErrorCode::MissingControllingProduct:
      return lines("MissingControllingProducts");
    case ErrorCode::EmptyProductList:
      return lines("NoValidProducts");
    // These three codes share one text, so the user's message does not tell which of them
    // occurred.
    case ErrorCode::ProductRepoAdapterRuntimeError:
    case ErrorCode::ProductRepoAdapterDownloadError:
    case ErrorCode::DownloadTaskError:
      return plain("DownloadError");
    case ErrorCode::InvalidQFNCredentials:
      return plain("InvalidQFNCredentials", {std::string(kPackageManagerVersion)});
    case ErrorCode::DestinationNotWritable:
      return plain("DestinationNotWritable", {exception.getPath()});
    case ErrorCode::DestinationIsFile:
      return plain("DestinationIsFile");
    case ErrorCode::DestinationIsEmptyPath:
      return plain("DestinationIsEmptyPath");
    case ErrorCode::DestinationUnicodeCharacters:
      return plain("DestinationContainedUnicodeCharacters");
    case ErrorCode::DestinationInvalidCharacters:
      return plain("DestinationContainedInvalidCharacters");
    case ErrorCode::DestinationNotAbsolutePath:
      return plain("DestinationNotAbsolutePath");
    case ErrorCode::DestinationIsUserProfileFolder:
      return plain("DestinationIsUserProfileFolder");
    case ErrorCode::DestinationIsInstallerRoot:
      return plain("DestinationIsInstallerRoot");
    case ErrorCode::IOError:
      return plain("IOError");
    case ErrorCode::UnsupportedRelease:
      return releaseMessage("UnsupportedRelease", options);
    case ErrorCode::UnavailableRelease:
      return releaseMessage("UnavailableRelease", options);
    case ErrorCode::InvalidArchivesPath:
      return plain("InvalidArchivesPath");
    case ErrorCode::MissingArchivesPath:
      return plain("MissingArchivesPath");
    case ErrorCode::MissingKorvenRootArg:
      return plain("MissingKorvenRootArg");
    case ErrorCode::InvalidKorvenRootPath:
      return plain("InvalidKorvenRootPath");
    case ErrorCode::NoProductsInKorvenRoot:
      return plain("NoProductsInKorvenRoot", {rootFolderText(options)});
    case ErrorCode::InstallDocCmdNotCompatibleWithKorvenRoot:
      return plain("InstallDocCmdNotCompatibleWithKorvenRoot");
    case ErrorCode::ProvidedArchivesKorvenRootNotCompatible:
      return plain("ProvidedArchivesKorvenRootNotCompatible");
    case ErrorCode::MissingDestinationInInputFile:
      return plain("MissingDestinationInInputFile");
    case ErrorCode::NoProductSelectedInInputFile:
      return plain("NoProductSelectedInInputFile");
    case ErrorCode::InputFileParsingError:
      return plain("InputFileParsingError");
    case ErrorCode::UnknownException:
      return plain(holdsTrue(options.isDownloadOnly) ? "UnexpectedDownloadError" : "UnexpectedError");
    case ErrorCode::MissingOrInvalidChecksumInInputFile:
      return plain("MissingOrInvalidChecksumInInputFile");
    case ErrorCode::MissingOptionValueInInputFile:
      return plain("MissingOptionValueInInputFile", {exception.getOptionName()});
    case ErrorCode::ThirdPartyDownloadError:
      return plain("ThirdPartyDownloadError", {firstProduct(products)});
    case ErrorCode::ThirdPartyInstallError:
      return plain("ThirdPartyInstallError", {firstProduct(products)});
    case ErrorCode::ThirdPartyExtractError:
      return plain("ThirdPartyExtractError");
    case ErrorCode::InvalidReleaseForOsxarm64:
      return plain("InvalidReleaseForOsxarm64");
    // A manifest that could not be generated is reported with the same text as a download
    // configuration error, while parse and checksum failures have their own.
    case ErrorCode::FileManifestGenerateError:
    case ErrorCode::DownloadConfigurationError:
      return plain("DownloadConfigurationError");
    case ErrorCode::FileManifestParseError:
      return plain("FileManifestParseError");
    case ErrorCode::FileManifestChecksumError:
      return plain("FileManifestChecksumError");
    case ErrorCode::SameFolderDownloadError:
      return plain("SameFolderDownloadError");
    case ErrorCode::ProductNotSupportedOnPlatform:
      return lines("ProductNotSupportedOnPlatform");
    case ErrorCode::UnsupportedOptionForInstall:
      return plain("OptionNotSupportedForInstall", {exception.getOptionName()});
    case ErrorCode::UnsupportedRepoType:
      // Filled from getOptionName, like the option messages, so code raising this error has to
      // supply the text to show through that field.
      return plain("UnsupportedRepoType", {exception.getOptionName()});
    case ErrorCode::DependentProductNotAvailable:
      return lines("DependentProductNotAvailable");
    case ErrorCode::CustomRepoUpdateLevelMismatch:
      return plain("CustomRepoUpdateLevelMismatch", {firstProduct(products)});
    case ErrorCode::CustomRepoReleaseMismatch:
      return plain("CustomRepoReleaseMismatch", {firstProduct(products)});
    case ErrorCode::CustomRepoReleaseStatusMismatch:
      return plain("CustomRepoReleaseStatusMismatch", {firstProduct(products)});
    case ErrorCode::CustomRepoAuthError:
      return plain("CustomRepoAuthError");
    case ErrorCode::CustomRepoURLNotFound:
      return plain("CustomRepoURLNotFound");
    case ErrorCode::FailedToChangeOwnership:
      return plain("FailedToChangeOwnership");
    case ErrorCode::FailedToDropRootPrivileges:
      return plain("FailedToDropRootPrivileges");
    case ErrorCode::FailedToRestoreRootPrivileges:
      return lines("FailedToRestoreRootPrivileges");
    // These codes are listed so that their silence is explicit: the empty result makes the caller
    // write nothing, not even a line end.
    case ErrorCode::ArchivesPathNotReadable:
    case ErrorCode::InterruptedException:
      return std::nullopt;
  }
  // Reached by a value that matches no case, such as an enumerator added without one; it is then
  // treated like the silent codes.
  return std::nullopt;
}

std::string catalogText(const UserMessage& message) {
  // The id is told its argument count at construction, before the loop fills the slots by index. A
  // message without arguments gets a count of 0 and skips the loop.
  resource_core::BaseMsgID id(kCatalogComponent, message.key, message.arguments.size());
  for (std::size_t index = 0; index < message.arguments.size(); ++index) {
    id.set_argument(index, message.arguments[index]);
  }
  return fl::i18n::ustring_to_utf8(fl::i18n::MessageCatalog::get_message(id));
}

}  // namespace

void outputMessageForPackageManagerException(std::ostream& out, const Exception& exception,
                                             const InstallerOptions& options) {
  const std::optional<UserMessage> message = userMessageFor(exception, options);
  // Leaving before the first write keeps the stream untouched for codes without a message.
  if (!message) {
    return;
  }
  // The text is complete before the insertion starts, so a failed lookup or conversion throws with
  // nothing written yet.
  out << catalogText(*message);
  if (message->productLines) {
    for (const std::u16string& product : exception.getProductList()) {
      // Converted one at a time between writes, so if a later name fails to convert, the text and
      // the earlier lines are already in the stream.
      std::string line = fl::i18n::ustring_to_utf8(product);
      // Working on UTF-8 bytes is sound because a multi-byte character never contains the byte of
      // a space. "Signal Tools" becomes "Signal_Tools", and two spaces in a row become two
      // underscores.
      std::replace(line.begin(), line.end(), ' ', '_');
      // The line break goes before each name, since the catalog text is written without one.
      // Products "A" and "B" give the text, "\nA", "\nB" and then the final line end.
      out << '\n' << line;
    }
  }
  // Ends the last line in either case; with an empty product list it directly follows the catalog
  // text.
  out << '\n';
}

}  // namespace install::kpm
