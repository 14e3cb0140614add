/*
 * Translates whatever exception is being handled into an install::kpm::Exception with a matching
 * ErrorCode. ExceptionDispatcher has to be called from inside a catch block: it rethrows the
 * current exception into a list of typed handlers, which typically write a log line, hand a
 * telemetry record to the utility and raise the translated exception, in that order because
 * raising does not return. A package manager exception passes through as it is. Cancelled
 * third-party installation is the one case in which the dispatcher returns normally.
 */
#include "installer/pkgtools/ExceptionDispatcher.h"

#include <boost/exception/diagnostic_information.hpp>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/pkgtools/Exception.h"
#include "installer/repo/adapter_exceptions/RepoAdapterException.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cppinstrset/InstructionSetException.h"
#include "qvinstall_cppinstrset_processor/InstrsetProcessorException.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_engine/EngineException.h"
#include "qvinstall_qfnclient/QFNClientServiceExcpetion.h"
#include "qvinstall_repository_adapter/RepoAdapterServiceException.h"
#include "qvinstall_validatefolder/FolderValidatorException.h"
#include "qvinstall_webserviceclientcore/WebServiceClientCoreException.h"

namespace install::kpm {
namespace {

using install::cpputil::InstallerException;
using install::telq::TelqUtil;

// Sent with every record, whichever function caught the original exception.
constexpr char kTelemetryLocation[] = "install::kpm::installProducts";

// Takes UTF-8 text and converts it for the logger, so the messages here can be assembled as narrow
// strings.
void log(const std::string& line) { install::cpputil::logger::append_message(fl::i18n::utf8_to_ustring(line)); }

void record(const std::unique_ptr<TelqUtil>& telq, const std::string& errorCode, const std::string& message,
            const std::string& details) {
  // Without a utility the record is dropped rather than the translation lost.
  if (telq) {
    // Details is free text and may be empty; the error code is a string of digits, either fixed by
    // the handler or taken from the exception.
    telq->collectErrorInfo(errorCode, message, details, kTelemetryLocation);
  }
}

// A case-sensitive search, so the phrases looked for must match the service's wording exactly.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Joins the two with a bare colon: "bad file" and "pkg" give "bad file:pkg". The colon stays even
// if one part is empty.
std::string secondaryAndLocation(const InstallerException& e) {
  return e.getSecondaryErrorMessage() + ":" + e.getLocation();
}

// Carries nothing but the code; the original message survives only where the handler logged or
// recorded it.
[[noreturn]] void raise(ErrorCode code) { throw Exception(code); }

// The reason, in this file the original what(), travels with the new exception so that a later
// handler can still report it.
[[noreturn]] void raise(ErrorCode code, const std::string& reason) {
  Exception translated(code);
  translated.setReason(reason);
  throw translated;
}

// The list gets exactly one entry even when the text is empty, and the text need not be a product
// name: callers also pass a location or a secondary message.
[[noreturn]] void raiseFor(ErrorCode code, const std::string& product) {
  throw Exception(code, std::vector<std::u16string>{fl::i18n::to_ustring(product)});
}

// The original what() goes to the log only; the telemetry details stay empty.
void reportInstallDirectoryUnavailable(const std::exception& e, const std::unique_ptr<TelqUtil>& telq) {
  log(std::string("Error: failed to create install destination. Check folder permissions: ") + e.what());
  record(telq, "3610", "KPM install directory unavailable", "");
}

// Shared by the handlers for denied access, missing write permission and a folder that could not
// be created, so these three look the same to the caller.
[[noreturn]] void installDirectoryUnavailable(const std::exception& e, const std::unique_ptr<TelqUtil>& telq) {
  reportInstallDirectoryUnavailable(e, telq);
  raise(ErrorCode::DestinationNotWritable);
}

// The software of another vendor failed; its location is the one product of the new exception.
[[noreturn]] void instructionSetFailure(const InstallerException& e, const char* logText,
                                        const std::unique_ptr<TelqUtil>& telq, ErrorCode code) {
  log(logText + e.getLocation() + ": " + e.what());
  // Uses the exception's own error code, unlike the extraction and checksum handlers of the
  // instruction set processor, which send fixed ones.
  record(telq, e.getErrorCode(), e.getPrimaryErrorMessage(), secondaryAndLocation(e));
  raiseFor(code, e.getLocation());
}

// The log line and record that the custom-repository exceptions share.
void standardReport(const InstallerException& e, const std::unique_ptr<TelqUtil>& telq) {
  log("Error Message: " + e.getPrimaryErrorMessage() + ": " + e.getSecondaryErrorMessage());
  record(telq, e.getErrorCode(), e.getPrimaryErrorMessage(), secondaryAndLocation(e));
}

// A folder-validator refusal: the log text directly followed by what(), then the record.
[[noreturn]] void folderRefused(const std::exception& e, const char* logText, const std::unique_ptr<TelqUtil>& telq,
                                const char* telqCode, const char* telqMessage, ErrorCode code) {
  // The explicit std::string is needed because two character pointers cannot be added. No
  // separator is inserted between the text and what().
  log(logText + std::string(e.what()));
  record(telq, telqCode, telqMessage, "");
  raise(code);
}

[[noreturn]] void packageManagerException(const Exception& e, const std::unique_ptr<TelqUtil>& telq) {
  // An interruption skips both the log and telemetry and is merely passed on.
  if (e.getErrorCode() != ErrorCode::InterruptedException) {
    std::ostringstream line;
    // Uses the printed name of the code, so a code without one, such as
    // DestinationIsInstallerRoot, appears as "ErrorCode Unhandled ErrorCode:" followed by its
    // primary message.
    line << "install::kpm::Exception with ErrorCode " << e.getErrorCode() << ":" << e.getPrimaryErrorMessage();
    log(line.str());
    const std::string reason = e.getReason();
    // Prefers the reason set on this exception and falls back to the table text for its code when
    // there is none.
    record(telq, e.getTELQErrorCode(), e.getPrimaryErrorMessage(),
           reason.empty() ? e.getSecondaryErrorMessage() : reason);
  }
  // Rethrows the very object being handled, so its details and dynamic type are kept. This works
  // only while a handler is active, which holds because the dispatcher calls this function from
  // its catch clause.
  throw;
}

[[noreturn]] void repoAdapterWebService(const InstallerException& e, const std::unique_ptr<TelqUtil>& telq) {
  const std::string primary = e.getPrimaryErrorMessage();
  log(std::string("Fatal RepoAdapter Web Service Exception: ") + e.what());
  log("Error Message: " + primary);
  // The phrases below count only together with this code. Code "1804" with "invalid credentials"
  // becomes InvalidQFNCredentials, while the same text under another code ends as
  // ProductRepoAdapterRuntimeError with what() as its reason.
  const bool serviceError = e.getErrorCode() == "1804";
  // Tested first, so a message containing both phrases is reported as a credentials failure.
  if (serviceError && contains(primary, "invalid credentials")) {
    record(telq, "3630", "KPM invalid QFN credentials", e.what());
    raise(ErrorCode::InvalidQFNCredentials);
  }
  if (serviceError && contains(primary, "valid input is required")) {
    record(telq, "3650", "Requested release is unavailable", e.what());
    raise(ErrorCode::UnavailableRelease);
  }
  record(telq, e.getErrorCode(), primary, e.what());
  raise(ErrorCode::ProductRepoAdapterRuntimeError, e.what());
}

[[noreturn]] void repoAdapterQfnDownload(const InstallerException& e) {
  log(std::string("Fatal RepoAdapter QFN Exception: ") + e.what());
  // Looks for "404" anywhere in the secondary message, and only under code "1808". No telemetry is
  // recorded on either path, which is why this function takes no utility.
  if (e.getErrorCode() == "1808" && contains(e.getSecondaryErrorMessage(), "404")) {
    raise(ErrorCode::UnsupportedRelease);
  }
  raise(ErrorCode::ProductRepoAdapterRuntimeError, e.what());
}

[[noreturn]] void engineException(const install::engine::EngineException& e, const std::unique_ptr<TelqUtil>& telq) {
  log(std::string("Fatal Engine Exception: ") + e.what());
  log("Error Message: " + e.getPrimaryErrorMessage());
  // Recorded before the branch, so both outcomes below leave the same telemetry.
  record(telq, e.getErrorCode(), e.getPrimaryErrorMessage(), e.getSecondaryErrorMessage());
  // Compares the whole message, not a part of it; any change in the engine's wording turns this
  // case into DownloadTaskError.
  if (e.getSecondaryErrorMessage() == "failed to create auxiliary location") {
    raise(ErrorCode::DestinationNotWritable);
  }
  raise(ErrorCode::DownloadTaskError, e.what());
}

[[noreturn]] void qfnClientService(const install::qfnclient::QFNClientServiceExcpetion& e,
                                   const std::unique_ptr<TelqUtil>& telq) {
  log(std::string("Fatal QFN Exception: ") + e.what());
  log("HTTP Response Code: " + e.getErrorCode());
  log("HTTP Response Body: " + e.getErrorMessage());
  // The code logged above as the HTTP response code also serves as the telemetry error code here.
  record(telq, e.getErrorCode(), e.getErrorMessage(), e.what());
  raise(ErrorCode::DownloadTaskError, e.what());
}

[[noreturn]] void webService(const install::webserviceclientcore::WSServiceException& e,
                             const std::unique_ptr<TelqUtil>& telq) {
  log(std::string("Fatal Web Service Exception: ") + e.what());
  log("HTTP Response Code: " + e.httpResponseCode());
  log("HTTP Response Body: " + e.errorResponseBody());
  // Sends a fixed code; the HTTP status and body reach the log but not telemetry.
  record(telq, "3620", "KPM webservice client exception", e.what());
  raise(ErrorCode::DownloadTaskError, e.what());
}

[[noreturn]] void unknown(const std::string& description, const std::unique_ptr<TelqUtil>& telq) {
  log("Fatal Error: " + description);
  record(telq, "3600", "KPM unknown exception", description);
  // The description is not attached to the new exception, so the log and the telemetry record are
  // the places to find it.
  raise(ErrorCode::UnknownException);
}

}  // namespace

void ExceptionDispatcher(const std::unique_ptr<TelqUtil>& telq) {
  namespace validate = install::validatefolder;
  namespace repo = install::repository_adapter;
  namespace instrset = install::cppinstrset;
  namespace fm = install::file_manifest;
  // A bare throw with no exception being handled would end the program through std::terminate;
  // this check turns such a misuse into a logic_error.
  if (!std::current_exception()) {
    throw std::logic_error("ExceptionDispatcher called while no exception is being handled");
  }
  try {
    // A pending interrupt outranks the exception being handled: the new exception is thrown inside
    // the try, caught by the first handler and passed on, and the original one is dropped.
    if (install::cpputil::interrupt::is_set()) {
      throw Exception(ErrorCode::InterruptedException);
    }
    // Rethrows the caller's exception so that the handlers below can sort it by type. They are
    // tried from top to bottom, so a handler for a base class must stay below those for its
    // derived classes. What a handler throws leaves the function and is not caught by its
    // neighbours.
    throw;
  } catch (const Exception& e) {
    packageManagerException(e, telq);
  } catch (const fl::filesystem::AccessDenied& e) {
    installDirectoryUnavailable(e, telq);
  } catch (const repo::RepoAdapterWebServiceException& e) {
    repoAdapterWebService(e, telq);
  } catch (const repo::RepoAdapterQFNDownloadException& e) {
    repoAdapterQfnDownload(e);
  } catch (const install::engine::EngineExtractOrRegisterException& e) {
    // Writes two log lines but no telemetry record, and the raised IOError has no reason attached.
    log(std::string("Fatal Engine ExtractOrRegisterException: ") + e.what());
    log("Error Message: " + e.getPrimaryErrorMessage());
    raise(ErrorCode::IOError);
  } catch (const install::engine::EngineException& e) {
    engineException(e, telq);
  } catch (const install::qfnclient::QFNClientServiceExcpetion& e) {
    qfnClientService(e, telq);
  } catch (const install::webserviceclientcore::WSServiceException& e) {
    webService(e, telq);
  } catch (const validate::FolderValidatorExceptionWritePermission& e) {
    installDirectoryUnavailable(e, telq);
  } catch (const validate::FolderValidatorFailedToCreateFolder& e) {
    installDirectoryUnavailable(e, telq);
  } catch (const validate::FolderValidatorExceptionNonEnglishCharacter&) {
    // The one folder refusal that leaves no log line, only a telemetry record.
    record(telq, "600", "Folder names cannot contain non-English characters", "");
    raise(ErrorCode::DestinationUnicodeCharacters);
  } catch (const validate::FolderValidatorExceptionInvalidCharacter& e) {
    folderRefused(e, "Error: invalid install destination: install destination contained invalid characters.", telq,
                  "610", "Invalid characters or destination folder named private",
                  ErrorCode::DestinationInvalidCharacters);
  } catch (const validate::FolderValidatorNotADirectory& e) {
    folderRefused(e, "Error: invalid install destination: install destination exists as a file", telq, "650",
                  "The folder is not a directory", ErrorCode::DestinationIsFile);
  } catch (const validate::FolderValidatorAbsolutePath& e) {
    folderRefused(e, "Error: invalid install destination: install destination is a relative path", telq, "640",
                  "The folder path is relative", ErrorCode::DestinationNotAbsolutePath);
  } catch (const validate::FolderContainsUsersDefaultAppDataError& e) {
    folderRefused(e, "Error: Unable to install into the user profile folder", telq, "730",
                  "The folder contains user profile appdata", ErrorCode::DestinationIsUserProfileFolder);
  } catch (const validate::FolderIsInstallerRootError& e) {
    folderRefused(e, "Error: Unable to install into the same folder as the installer", telq, "740",
                  "The folder is same as installer root", ErrorCode::DestinationIsInstallerRoot);
  } catch (const validate::FolderValidatorExceptionTrailingDotsOnWindows& e) {
    // Shares its telemetry code and ErrorCode with the invalid-character handler; only the log
    // text tells the two apart.
    folderRefused(e, "Error: install destination has trailing dots", telq, "610",
                  "Invalid characters or destination folder named private", ErrorCode::DestinationInvalidCharacters);
  } catch (const instrset::InstructionSetExtractException& e) {
    // Extraction failing at this stage counts as an install error, whereas the processor's
    // extraction exception further down becomes ThirdPartyExtractError.
    instructionSetFailure(e, "Error: Unable to install the third-party software: ", telq,
                          ErrorCode::ThirdPartyInstallError);
  } catch (const instrset::InstructionSetDownloadException& e) {
    instructionSetFailure(e, "Error: Unable to download the third-party software: ", telq,
                          ErrorCode::ThirdPartyDownloadError);
  } catch (const instrset::InstructionSetInterruptedException&) {
    log("Installation of third party software was canceled");
    // Cancelling third-party software is not treated as a failure, so code after the dispatcher
    // call does run in this case and callers must allow for that.
    return;
  } catch (const instrset::processor::InstrSetProcessor3PInstrSetExtractException& e) {
    log("Error: Unable to download third-party software because failed to extract: " + e.getLocation() +
        " due to: " + e.what());
    record(telq, "700", e.getPrimaryErrorMessage(), secondaryAndLocation(e));
    raise(ErrorCode::ThirdPartyExtractError);
  } catch (const instrset::processor::InstrsetProcessorChecksumMismatchException& e) {
    log("Error: Unable to download third-party software because of invalid checksum: " + e.getLocation());
    record(telq, "710", e.getPrimaryErrorMessage(), secondaryAndLocation(e));
    // A mismatch is raised as a download error with the location as its product, so the caller
    // sees the same code as for a failed download; telemetry keeps them apart through code 710.
    raiseFor(ErrorCode::ThirdPartyDownloadError, e.getLocation());
  } catch (const fm::FileManifestGenerateException& e) {
    log(std::string("Error: Unable to generate FileManifest.xml: ") + e.what());
    record(telq, "1300", e.getPrimaryErrorMessage(), e.getSecondaryErrorMessage());
    raise(ErrorCode::FileManifestGenerateError);
  } catch (const fm::FileManifestParseException& e) {
    log(std::string("Error: Unable to parse release in FileManifest.xml: ") + e.what());
    record(telq, "1310", e.getPrimaryErrorMessage(), e.getSecondaryErrorMessage());
    raise(ErrorCode::FileManifestParseError);
  } catch (const fm::FileManifestChecksumMismatchException& e) {
    log("Invalid checksum in FileManifest.xml");
    record(telq, "1320", e.getPrimaryErrorMessage(), e.getSecondaryErrorMessage());
    raise(ErrorCode::FileManifestChecksumError);
  } catch (const repo::CustomRepoAdapterProductAuthErrorException& e) {
    standardReport(e, telq);
    raise(ErrorCode::CustomRepoAuthError);
  } catch (const repo::CustomRepoAdapterProductURLNotFoundErrorException& e) {
    standardReport(e, telq);
    raise(ErrorCode::CustomRepoURLNotFound);
  } catch (const repo::CustomRepoAdapterReleaseMisMatchException& e) {
    standardReport(e, telq);
    // For this and the two mismatches below, the secondary message becomes the single entry of the
    // product list. The authentication and URL failures above carry no product.
    raiseFor(ErrorCode::CustomRepoReleaseMismatch, e.getSecondaryErrorMessage());
  } catch (const repo::CustomRepoAdapterReleaseStatusMisMatchException& e) {
    standardReport(e, telq);
    raiseFor(ErrorCode::CustomRepoReleaseStatusMismatch, e.getSecondaryErrorMessage());
  } catch (const repo::CustomRepoAdapterUpdateLevelMisMatchException& e) {
    standardReport(e, telq);
    raiseFor(ErrorCode::CustomRepoUpdateLevelMismatch, e.getSecondaryErrorMessage());
  } catch (const std::exception& e) {
    // Has to follow the specific handlers, since it would otherwise take any of their exceptions
    // that derive from std::exception.
    unknown(e.what(), telq);
  } catch (...) {
    // Reached by thrown objects outside the std::exception hierarchy, which have no what(); Boost
    // builds the description from the exception still being handled.
    unknown(boost::current_exception_diagnostic_information(true), telq);
  }
}

}  // namespace install::kpm
