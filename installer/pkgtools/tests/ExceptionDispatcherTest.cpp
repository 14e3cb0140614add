/*
 * Checks how ExceptionDispatcher, called while an exception is being handled, turns it into an
 * install::kpm::Exception, and which log lines and telemetry records it leaves behind. The helper
 * dispatch() runs one round: it throws, calls the dispatcher from the handler and gathers what
 * came out in an Outcome. A table pairs callables that throw with the outcome expected for each,
 * and the main test walks through it. The other tests build their own situations, such as a
 * pending interruption, a null telemetry utility or no exception at all. The interrupt flag
 * outlives a single call, so a test that sets it affects later dispatches until it is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/pkgtools/Exception.h"
#include "installer/pkgtools/ExceptionDispatcher.h"
#include "installer/pkgtools/ReleaseException.h"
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

namespace install::kpm {
namespace {

using install::telq::ErrorInfo;
using Lines = std::vector<std::string>;
using Records = std::vector<ErrorInfo>;
using Products = std::vector<std::u16string>;

// Location expected in the records built by record(). The tests pass no location to the
// dispatcher, so this text has to come from the dispatcher itself; changing it there means
// changing it here.
constexpr char kLocation[] = "install::kpm::installProducts";

// What one call of the dispatcher did.
struct Outcome {
  std::optional<Exception> thrown;  // empty when the dispatcher returned
  // Captured lines in the order they were logged, converted to UTF-8 so that they compare with
  // narrow literals.
  Lines log;
  Records telemetry;
};

// The dispatcher gets no exception as an argument and has to find the current one itself, so it
// must run inside the handler. The outer catch (...) lets throwIt raise a type unrelated to
// std::exception, such as the int 42 used further down.
Outcome dispatch(const std::function<void()>& throwIt) {
  // A new utility for each call, so that records of an earlier case cannot show up in this
  // outcome.
  auto telq = std::make_unique<install::telq::TelqUtil>();
  // Must exist before the dispatcher runs, or its log lines would be missed.
  install::cpputil::logger::ScopedCapture capture;
  Outcome outcome;
  try {
    throwIt();
    // This failure is not fatal: the function still returns an Outcome, with thrown empty. Without
    // it, a callable that throws nothing would look the same as a dispatcher that returned
    // normally.
    ADD_FAILURE() << "nothing thrown";
  } catch (...) {
    try {
      // If this returns, thrown stays empty. A result of a type other than Exception is not caught
      // by the inner handler and leaves dispatch(), which makes the calling test fail.
      ExceptionDispatcher(telq);
    } catch (const Exception& e) {
      // Keeps a copy, because the object behind e is gone once the handler has ended, while the
      // tests look at it after that.
      outcome.thrown = e;
    }
  }
  for (const std::u16string& line : capture.messages()) {
    outcome.log.push_back(fl::i18n::ustring_to_utf8(line));
  }
  // Read after the dispatcher has finished and before telq is destroyed at the end of this
  // function.
  outcome.telemetry = telq->collectedErrors();
  return outcome;
}

// Builds an expected record from its three varying parts and adds kLocation as the fourth. For
// example, record("640", "The folder path is relative", "") expects a record whose details are
// empty.
ErrorInfo record(std::string code, std::string message, std::string details) {
  return ErrorInfo{std::move(code), std::move(message), std::move(details), kLocation};
}

// The four texts of every installer exception below; what() is "P: S".
template <class E>
std::function<void()> installerError(std::string code, std::string primary = "P", std::string secondary = "S") {
  // Captures by value, because the strings passed in are gone by the time dispatch() calls the
  // lambda. The fixed "L" shows where the fourth text ends up: the instruction set rows expect the
  // log to end in "L: P: S" and the record details to be "S:L".
  return [=] { throw E(code, primary, secondary, "L"); };
}

// Counterpart of installerError for types built from one string. The rows use short texts such as
// "r" so that the place where the text is appended is easy to see: the relative path row expects a
// log line ending in "relative pathr".
template <class E>
std::function<void()> plainError(std::string what) {
  return [=] { throw E(what); };
}

// One row of the table. Rows are initialised by position, so the field order matters: a row that
// expects a reason but no products has to write {} for products first.
struct DispatchCase {
  // Shown by SCOPED_TRACE when a check fails, which is the only hint at the row concerned.
  const char* name;
  std::function<void()> throwIt;
  ErrorCode code;
  // The complete log in order. An empty list asserts that nothing is logged, as for the
  // non-English folder name.
  Lines log;
  // The complete list of records. It is empty for the QFN download and engine extract rows, which
  // log a line but record nothing. The QFN client row expects the record to take its code and
  // message from the fourth and fifth constructor arguments, "Q42" and "quota".
  Records telemetry;
  // A row that leaves this out asserts an empty product list. The third-party rows that fill it
  // expect the text "L", and the custom repository rows expect the secondary text, such as
  // "R2024a".
  Products products = {};
  // A row that leaves this out asserts that no reason is set. Where it is given, it repeats the
  // text of the thrown exception, for example "404: 500".
  std::string reason = "";
};

namespace repo = install::repository_adapter;
namespace validate = install::validatefolder;
namespace instrset = install::cppinstrset;
namespace fm = install::file_manifest;

// Shared by the three rows that mean the destination cannot be created or written. The details are
// empty because the folder goes to the log only. It has to stay above kCases, which copies it
// while being initialised; objects in one source file are initialised from top to bottom.
const Records kFolderRecord{record("3610", "KPM install directory unavailable", "")};
// Start of the log line for the same three rows; each appends the thrown text, so "w" gives a line
// ending in "permissions: w".
const char kFolderLog[] = "Error: failed to create install destination. Check folder permissions: ";

// Neighbouring rows mark the edges of a rule. With code 1804, "invalid credentials" selects the
// credentials error even beside "valid input is required", while "Invalid Credentials" matches
// neither text, so case counts. For 1808, "404" counts in the secondary text, not in the primary
// one. The engine row with a trailing "!" shows that the auxiliary location text must match as a
// whole. The rows named "base" throw the parent types, which must end as UnknownException while
// their derived types keep their own codes; handlers for derived types therefore have to come
// first.
const DispatchCase kCases[] = {
    {"access denied",
     plainError<fl::filesystem::AccessDenied>("/opt/\xc3\xa9"),
     ErrorCode::DestinationNotWritable,
     {std::string(kFolderLog) + "/opt/\xc3\xa9"},
     kFolderRecord},
    {"web service, credentials and input",
     installerError<repo::RepoAdapterWebServiceException>("1804", "valid input is required; invalid credentials"),
     ErrorCode::InvalidQFNCredentials,
     {"Fatal RepoAdapter Web Service Exception: valid input is required; invalid credentials: S",
      "Error Message: valid input is required; invalid credentials"},
     {record("3630", "KPM invalid QFN credentials", "valid input is required; invalid credentials: S")}},
    {"web service, input",
     installerError<repo::RepoAdapterWebServiceException>("1804", "a valid input is required"),
     ErrorCode::UnavailableRelease,
     {"Fatal RepoAdapter Web Service Exception: a valid input is required: S",
      "Error Message: a valid input is required"},
     {record("3650", "Requested release is unavailable", "a valid input is required: S")}},
    {"web service, 1804 other",
     installerError<repo::RepoAdapterWebServiceException>("1804", "Invalid Credentials"),
     ErrorCode::ProductRepoAdapterRuntimeError,
     {"Fatal RepoAdapter Web Service Exception: Invalid Credentials: S", "Error Message: Invalid Credentials"},
     {record("1804", "Invalid Credentials", "Invalid Credentials: S")},
     {},
     "Invalid Credentials: S"},
    {"web service, other code",
     installerError<repo::RepoAdapterWebServiceException>("1805", "invalid credentials"),
     ErrorCode::ProductRepoAdapterRuntimeError,
     {"Fatal RepoAdapter Web Service Exception: invalid credentials: S", "Error Message: invalid credentials"},
     {record("1805", "invalid credentials", "invalid credentials: S")},
     {},
     "invalid credentials: S"},
    {"QFN download 404",
     installerError<repo::RepoAdapterQFNDownloadException>("1808", "P", "HTTP 404 Not Found"),
     ErrorCode::UnsupportedRelease,
     {"Fatal RepoAdapter QFN Exception: P: HTTP 404 Not Found"},
     {}},
    {"QFN download 1808 without 404",
     installerError<repo::RepoAdapterQFNDownloadException>("1808", "404", "500"),
     ErrorCode::ProductRepoAdapterRuntimeError,
     {"Fatal RepoAdapter QFN Exception: 404: 500"},
     {},
     {},
     "404: 500"},
    {"QFN download 404 other code",
     installerError<repo::RepoAdapterQFNDownloadException>("1807", "P", "404"),
     ErrorCode::ProductRepoAdapterRuntimeError,
     {"Fatal RepoAdapter QFN Exception: P: 404"},
     {},
     {},
     "P: 404"},
    {"engine extract or register",
     installerError<install::engine::EngineExtractOrRegisterException>("5"),
     ErrorCode::IOError,
     {"Fatal Engine ExtractOrRegisterException: P: S", "Error Message: P"},
     {}},
    {"engine, auxiliary location",
     installerError<install::engine::EngineException>("6", "P", "failed to create auxiliary location"),
     ErrorCode::DestinationNotWritable,
     {"Fatal Engine Exception: P: failed to create auxiliary location", "Error Message: P"},
     {record("6", "P", "failed to create auxiliary location")}},
    {"engine, other",
     installerError<install::engine::EngineException>("6", "P", "failed to create auxiliary location!"),
     ErrorCode::DownloadTaskError,
     {"Fatal Engine Exception: P: failed to create auxiliary location!", "Error Message: P"},
     {record("6", "P", "failed to create auxiliary location!")},
     {},
     "P: failed to create auxiliary location!"},
    {"QFN client",
     [] { throw install::qfnclient::QFNClientServiceExcpetion("qfn failed", "503", "body", "Q42", "quota"); },
     ErrorCode::DownloadTaskError,
     {"Fatal QFN Exception: qfn failed", "HTTP Response Code: Q42", "HTTP Response Body: quota"},
     {record("Q42", "quota", "qfn failed")},
     {},
     "qfn failed"},
    {"web service client",
     [] { throw install::webserviceclientcore::WSServiceException("ws failed", "503", "body"); },
     ErrorCode::DownloadTaskError,
     {"Fatal Web Service Exception: ws failed", "HTTP Response Code: 503", "HTTP Response Body: body"},
     {record("3620", "KPM webservice client exception", "ws failed")},
     {},
     "ws failed"},
    {"write permission",
     plainError<validate::FolderValidatorExceptionWritePermission>("w"),
     ErrorCode::DestinationNotWritable,
     {std::string(kFolderLog) + "w"},
     kFolderRecord},
    {"failed to create",
     plainError<validate::FolderValidatorFailedToCreateFolder>("c"),
     ErrorCode::DestinationNotWritable,
     {std::string(kFolderLog) + "c"},
     kFolderRecord},
    {"non-English",
     plainError<validate::FolderValidatorExceptionNonEnglishCharacter>("n"),
     ErrorCode::DestinationUnicodeCharacters,
     {},
     {record("600", "Folder names cannot contain non-English characters", "")}},
    {"invalid character",
     plainError<validate::FolderValidatorExceptionInvalidCharacter>("/a*b"),
     ErrorCode::DestinationInvalidCharacters,
     {"Error: invalid install destination: install destination contained invalid characters./a*b"},
     {record("610", "Invalid characters or destination folder named private", "")}},
    {"not a directory",
     plainError<validate::FolderValidatorNotADirectory>("/f"),
     ErrorCode::DestinationIsFile,
     {"Error: invalid install destination: install destination exists as a file/f"},
     {record("650", "The folder is not a directory", "")}},
    {"relative",
     plainError<validate::FolderValidatorAbsolutePath>("r"),
     ErrorCode::DestinationNotAbsolutePath,
     {"Error: invalid install destination: install destination is a relative pathr"},
     {record("640", "The folder path is relative", "")}},
    {"user profile",
     plainError<validate::FolderContainsUsersDefaultAppDataError>("u"),
     ErrorCode::DestinationIsUserProfileFolder,
     {"Error: Unable to install into the user profile folderu"},
     {record("730", "The folder contains user profile appdata", "")}},
    {"installer root",
     plainError<validate::FolderIsInstallerRootError>("i"),
     ErrorCode::DestinationIsInstallerRoot,
     {"Error: Unable to install into the same folder as the installeri"},
     {record("740", "The folder is same as installer root", "")}},
    {"trailing dots",
     plainError<validate::FolderValidatorExceptionTrailingDotsOnWindows>("d"),
     ErrorCode::DestinationInvalidCharacters,
     {"Error: install destination has trailing dotsd"},
     {record("610", "Invalid characters or destination folder named private", "")}},
    {"instruction set extract",
     installerError<instrset::InstructionSetExtractException>("900"),
     ErrorCode::ThirdPartyInstallError,
     {"Error: Unable to install the third-party software: L: P: S"},
     {record("900", "P", "S:L")},
     {u"L"}},
    {"instruction set download",
     installerError<instrset::InstructionSetDownloadException>("901"),
     ErrorCode::ThirdPartyDownloadError,
     {"Error: Unable to download the third-party software: L: P: S"},
     {record("901", "P", "S:L")},
     {u"L"}},
    {"processor extract",
     installerError<instrset::processor::InstrSetProcessor3PInstrSetExtractException>("1"),
     ErrorCode::ThirdPartyExtractError,
     {"Error: Unable to download third-party software because failed to extract: L due to: P: S"},
     {record("700", "P", "S:L")}},
    {"processor checksum",
     installerError<instrset::processor::InstrsetProcessorChecksumMismatchException>("2"),
     ErrorCode::ThirdPartyDownloadError,
     {"Error: Unable to download third-party software because of invalid checksum: L"},
     {record("710", "P", "S:L")},
     {u"L"}},
    {"manifest generate",
     installerError<fm::FileManifestGenerateException>(""),
     ErrorCode::FileManifestGenerateError,
     {"Error: Unable to generate FileManifest.xml: P: S"},
     {record("1300", "P", "S")}},
    {"manifest parse",
     installerError<fm::FileManifestParseException>(""),
     ErrorCode::FileManifestParseError,
     {"Error: Unable to parse release in FileManifest.xml: P: S"},
     {record("1310", "P", "S")}},
    {"manifest checksum",
     installerError<fm::FileManifestChecksumMismatchException>(""),
     ErrorCode::FileManifestChecksumError,
     {"Invalid checksum in FileManifest.xml"},
     {record("1320", "P", "S")}},
    {"custom repo auth",
     installerError<repo::CustomRepoAdapterProductAuthErrorException>("1819"),
     ErrorCode::CustomRepoAuthError,
     {"Error Message: P: S"},
     {record("1819", "P", "S:L")}},
    {"custom repo URL",
     installerError<repo::CustomRepoAdapterProductURLNotFoundErrorException>("1820"),
     ErrorCode::CustomRepoURLNotFound,
     {"Error Message: P: S"},
     {record("1820", "P", "S:L")}},
    {"custom repo release",
     installerError<repo::CustomRepoAdapterReleaseMisMatchException>("1816", "P", "R2024a"),
     ErrorCode::CustomRepoReleaseMismatch,
     {"Error Message: P: R2024a"},
     {record("1816", "P", "R2024a:L")},
     {u"R2024a"}},
    {"custom repo status",
     installerError<repo::CustomRepoAdapterReleaseStatusMisMatchException>("1817", "P", "Prerelease"),
     ErrorCode::CustomRepoReleaseStatusMismatch,
     {"Error Message: P: Prerelease"},
     {record("1817", "P", "Prerelease:L")},
     {u"Prerelease"}},
    {"custom repo update level",
     installerError<repo::CustomRepoAdapterUpdateLevelMisMatchException>("1818", "P", "Update0"),
     ErrorCode::CustomRepoUpdateLevelMismatch,
     {"Error Message: P: Update0"},
     {record("1818", "P", "Update0:L")},
     {u"Update0"}},
    {"product info download",
     installerError<repo::RepoAdapterProductInfoDownloadException>("1813"),
     ErrorCode::UnknownException,
     {"Fatal Error: P: S"},
     {record("3600", "KPM unknown exception", "P: S")}},
    {"manifest base",
     installerError<fm::FileManifestException>(""),
     ErrorCode::UnknownException,
     {"Fatal Error: P: S"},
     {record("3600", "KPM unknown exception", "P: S")}},
    {"repository adapter base",
     installerError<repo::RepoAdapterException>("1"),
     ErrorCode::UnknownException,
     {"Fatal Error: P: S"},
     {record("3600", "KPM unknown exception", "P: S")}},
    {"processor base",
     installerError<instrset::processor::InstrsetProcessorException>("1"),
     ErrorCode::UnknownException,
     {"Fatal Error: P: S"},
     {record("3600", "KPM unknown exception", "P: S")}},
    {"installer base",
     installerError<install::cpputil::InstallerException>("1"),
     ErrorCode::UnknownException,
     {"Fatal Error: P: S"},
     {record("3600", "KPM unknown exception", "P: S")}},
    {"web service client base",
     plainError<install::webserviceclientcore::WebServiceClientCoreException>("core"),
     ErrorCode::UnknownException,
     {"Fatal Error: core"},
     {record("3600", "KPM unknown exception", "core")}},
    {"file system",
     plainError<fl::filesystem::FsysExceptionBase>("fs"),
     ErrorCode::UnknownException,
     {"Fatal Error: fs"},
     {record("3600", "KPM unknown exception", "fs")}},
    {"release",
     plainError<install::pkgtools::InvalidRelease>("Invalid KORVEN Release"),
     ErrorCode::UnknownException,
     {"Fatal Error: Invalid KORVEN Release"},
     {record("3600", "KPM unknown exception", "Invalid KORVEN Release")}},
    {"standard",
     plainError<std::out_of_range>("range"),
     ErrorCode::UnknownException,
     {"Fatal Error: range"},
     {record("3600", "KPM unknown exception", "range")}},
};

// Runs each row through dispatch() and compares the whole outcome, so an additional log line, a
// missing record or a changed order fails as well as a wrong code.
TEST(ExceptionDispatcher, EachFamilyBecomesItsErrorCodeWithItsLogLinesAndRecord) {
  for (const DispatchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = dispatch(c.throwIt);
    // The checks below dereference thrown, so they must not run when it is empty. A failure here
    // leaves the test function, and the remaining rows are not run.
    ASSERT_TRUE(outcome.thrown.has_value());
    EXPECT_EQ(outcome.thrown->getErrorCode(), c.code);
    EXPECT_EQ(outcome.log, c.log);
    EXPECT_EQ(outcome.telemetry, c.telemetry);
    EXPECT_EQ(outcome.thrown->getProductList(), c.products);
    EXPECT_EQ(outcome.thrown->getReason(), c.reason);
    // The last three checks have no column in the table because their values are the same for each
    // row. A folder error therefore carries no path: the folder named in the thrown text reaches
    // the log but not getPath().
    EXPECT_EQ(outcome.thrown->getRelease(), std::nullopt);
    EXPECT_EQ(outcome.thrown->getPath(), u"");
    EXPECT_EQ(outcome.thrown->getOptionName(), "");
  }
}

// An exception that already has the package manager's type needs no translation. It must be logged
// and recorded, then passed on with "throw;" so that callers receive the original object with its
// products and reason.
TEST(ExceptionDispatcher, PackageManagerExceptionIsRethrownAsTheSameObject) {
  struct Case {
    ErrorCode code;
    std::string reason;
  };
  // The three cases cover details taken from the secondary message, details taken from the reason,
  // and an interruption, which leaves no trace even though it has a reason.
  for (const Case& c : {Case{ErrorCode::IOError, ""}, Case{ErrorCode::BannedProduct, "why"},
                        Case{ErrorCode::InterruptedException, "why"}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    Exception original(c.code, Products{u"A"});
    original.setReason(c.reason);
    auto telq = std::make_unique<install::telq::TelqUtil>();
    install::cpputil::logger::ScopedCapture capture;
    // These hold the address of the exception object as seen before and after the dispatcher.
    const Exception* inFlight = nullptr;
    const Exception* caught = nullptr;
    try {
      try {
        // Throwing copies original into a separate exception object, so the address of original
        // itself would be of no use for the comparison.
        throw original;
      } catch (const Exception& e) {
        inFlight = &e;
        // Called from a handler for the concrete type here, unlike in dispatch(); what matters is
        // that an exception is being handled.
        ExceptionDispatcher(telq);
      }
    } catch (const Exception& e) {
      caught = &e;
      EXPECT_EQ(e.getProductList(), Products{u"A"});
    }
    // Equal addresses prove the rethrow. Throwing e by value would create a second object while
    // the first is still alive, and so at another address.
    EXPECT_EQ(caught, inFlight);
    // Reached with null if the dispatcher returned instead of throwing.
    ASSERT_NE(caught, nullptr);
    // An interruption is the user's own doing and not an error to report, so both sinks must stay
    // empty.
    if (c.code == ErrorCode::InterruptedException) {
      EXPECT_TRUE(capture.messages().empty());
      EXPECT_TRUE(telq->collectedErrors().empty());
      continue;
    }
    // Uses the stream output of ErrorCode to build the expected line, so the test does not fix how
    // a code is printed.
    std::ostringstream codeText;
    codeText << c.code;
    const Lines expectedLog{"install::kpm::Exception with ErrorCode " + codeText.str() + ":" +
                            original.getPrimaryErrorMessage()};
    // Guards the access to element 0 below.
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(fl::i18n::ustring_to_utf8(capture.messages()[0]), expectedLog[0]);
    // A reason takes the place of the secondary message in the record. The BannedProduct case
    // therefore expects "why", while IOError, with an empty reason, expects its secondary message.
    const std::string details = c.reason.empty() ? original.getSecondaryErrorMessage() : c.reason;
    EXPECT_EQ(telq->collectedErrors(),
              Records{record(original.getTELQErrorCode(), original.getPrimaryErrorMessage(), details)});
  }
}

// A pending interruption outranks the type of the exception. The four callables would otherwise
// end in four ways: rethrown as IOError, translated to DownloadTaskError, returned normally, and
// UnknownException.
TEST(ExceptionDispatcher, InterruptFlagTurnsEveryExceptionIntoInterrupted) {
  // Set once for all four rounds, so the dispatcher must only read the flag. If it cleared the
  // flag, the second callable would already give DownloadTaskError.
  install::cpputil::interrupt::set();
  const std::function<void()> throwers[] = {
      [] { throw Exception(ErrorCode::IOError); },
      installerError<install::engine::EngineException>("6"),
      [] { throw instrset::InstructionSetInterruptedException("cancel"); },
      [] { throw 42; },
  };
  for (const auto& throwIt : throwers) {
    const Outcome outcome = dispatch(throwIt);
    ASSERT_TRUE(outcome.thrown.has_value());
    EXPECT_EQ(outcome.thrown->getErrorCode(), ErrorCode::InterruptedException);
    EXPECT_TRUE(outcome.log.empty());
    EXPECT_TRUE(outcome.telemetry.empty());
  }
  // Left set, the flag would turn the results of tests run later in this process into
  // InterruptedException.
  install::cpputil::interrupt::clear();
}

// Cancelling the third-party part is not a failure of the whole installation, so with no
// interruption pending the dispatcher swallows the exception, and the code after the caller's
// handler goes on.
TEST(ExceptionDispatcher, CancelledThirdPartyInstallationReturnsNormally) {
  const Outcome outcome = dispatch([] { throw instrset::InstructionSetInterruptedException("cancel"); });
  EXPECT_FALSE(outcome.thrown.has_value());
  EXPECT_EQ(outcome.log, Lines{"Installation of third party software was canceled"});
  EXPECT_TRUE(outcome.telemetry.empty());
}

// The telemetry utility is optional: a null pointer must skip the record without changing the
// translation or the log.
TEST(ExceptionDispatcher, WithoutATelemetryUtilityTheExceptionIsStillTranslatedAndLogged) {
  // A const unique_ptr can be neither copied nor moved from, so the dispatcher can only borrow the
  // utility, and the caller stays its owner.
  const std::unique_ptr<install::telq::TelqUtil> noUtility;
  install::cpputil::logger::ScopedCapture capture;
  try {
    try {
      throw install::validatefolder::FolderValidatorNotADirectory("/f");
    } catch (...) {
      ExceptionDispatcher(noUtility);
    }
    ADD_FAILURE() << "returned";
  } catch (const Exception& e) {
    EXPECT_EQ(e.getErrorCode(), ErrorCode::DestinationIsFile);
  }
  // The same single line as in the "not a directory" row.
  EXPECT_EQ(capture.messages().size(), 1u);
}

// A thrown int has no what(), and the text that Boost produces for it is not fixed here. The test
// takes the description from the record and demands that it is not empty and that the log line
// carries the same text.
TEST(ExceptionDispatcher, AnObjectOfAnyOtherTypeIsDescribedByBoostDiagnostics) {
  const Outcome outcome = dispatch([] { throw 42; });
  ASSERT_TRUE(outcome.thrown.has_value());
  EXPECT_EQ(outcome.thrown->getErrorCode(), ErrorCode::UnknownException);
  // Both sizes are asserted before element 0 is read.
  ASSERT_EQ(outcome.log.size(), 1u);
  ASSERT_EQ(outcome.telemetry.size(), 1u);
  const std::string description = outcome.telemetry[0].details;
  EXPECT_FALSE(description.empty());
  EXPECT_EQ(outcome.log[0], "Fatal Error: " + description);
  EXPECT_EQ(outcome.telemetry[0], record("3600", "KPM unknown exception", description));
}

// Outside a catch handler there is nothing to translate: a clear logic error, nothing logged or recorded, also
// while an interruption is pending.
TEST(ExceptionDispatcher, CalledWithoutAnExceptionInFlightIsALogicError) {
  // The second round shows the order of the checks: the missing exception has to be noticed before
  // the interrupt flag is looked at, or InterruptedException would come out.
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted);
    if (interrupted) {
      install::cpputil::interrupt::set();
    }
    auto telq = std::make_unique<install::telq::TelqUtil>();
    install::cpputil::logger::ScopedCapture capture;
    try {
      // A try block is not a handler, so no exception is current at this point.
      ExceptionDispatcher(telq);
      ADD_FAILURE() << "returned";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "ExceptionDispatcher called while no exception is being handled");
    }
    // Runs in both rounds; in the first, where the flag was not set, it changes nothing.
    install::cpputil::interrupt::clear();
    EXPECT_TRUE(capture.messages().empty());
    EXPECT_TRUE(telq->collectedErrors().empty());
  }
}

}  // namespace
}  // namespace install::kpm
