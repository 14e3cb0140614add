/*
 * Pairs each exception type that has to be catchable across library borders with a function that
 * throws it, in one table used from two sides. The throwing library walks the table to call the
 * function at a given index, and the test walks it in the same order to take the type to catch and
 * the label to report. The position in the tuple is the only link between the two, so both sides
 * have to be built from the same table. A row that catches a base class throws a derived exception
 * and names the base as its type.
 */
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>

#include <boost/program_options/errors.hpp>

#include "calltrace/tracer_factory.h"
#include "cppmicroservices/Exceptions.h"
#include "hookpoints/ValidationException.h"
#include "installer/file_manifest/FileManifestException.h"
#include "installer/interfaces/fileops/FileOpsException.h"
#include "installer/pkgtools/Exception.h"
#include "installer/pkgtools/PlatformException.h"
#include "installer/pkgtools/ReleaseException.h"
#include "installer/pkgtools/RepoConfigException.h"
#include "qvdesktopservicesetup/DesktopServiceSetupUtility.h"
#include "qvfl/process.h"
#include "qvflcryptoutils/cryptoutils.h"
#include "qvflstoragevfs/Exception.h"
#include "qvfoundation_exception/Exception.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvinstall_cppinstrset/InstructionSetException.h"
#include "qvinstall_cppinstrset_processor/InstrsetProcessorException.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_downloader/Downloader.h"
#include "qvinstall_engine/EngineException.h"
#include "qvinstall_qfnclient/QFNClientServiceExcpetion.h"
#include "qvinstall_repository_adapter/RepoAdapterServiceException.h"
#include "qvinstall_validatefolder/FolderValidatorException.h"
#include "qvinstall_webserviceclientcore/WebServiceClientCoreException.h"
#include "qvopccore/opccore.h"
#include "qvopcmodel/opcmodel.h"
#include "qvrelease_info/ReleaseInfo.h"

namespace delivery::testing {

/// One row: `raise` throws an exception inside the exception_thrower library, which a caller in another library
/// must catch as `CaughtType`.
template <class CaughtType>
struct ExceptionCase {
  using Caught = CaughtType;
  // Label the test reports when the row fails; it plays no part in choosing the row. By convention
  // a row that catches through a base reads "thrown type as caught type". Some caught types, such
  // as InstallerException, occur in several rows, so the label is what tells those rows apart in a
  // report. The rows pass string literals, and the pointer does not own its text.
  const char* name;
  // Has to leave by throwing: if it returns, the test reports that nothing was thrown. The thrown
  // type must be `CaughtType` or a class publicly derived from it, which the compiler does not
  // check here, so a mismatch shows up only when the test runs. A plain function pointer is enough
  // because the lambdas in the table capture nothing; a lambda with captures would not convert.
  void (*raise)();
};

/// An unknown option on the command line makes the tracer factory throw the option library's error.
inline void raiseTracerOptionError() {
  ::setenv("DELIVERY_EXCEPTION_TRACE", "", 1);
  // The words are arrays rather than pointers to literals because `parse` takes char**, and a
  // string literal does not convert to char* in C++. This first word only fills the program name's
  // place, which `parse` skips.
  char program[] = "program";
  // Matches none of the options `parse` declares, neither as a full name nor as the beginning of
  // one. The option library therefore rejects it while parsing, before a notifier could look up a
  // tracer or open a trace file. A new option whose name begins with this text would stop the row
  // from throwing unknown_option.
  char option[] = "--no-such-option";
  // The null entry ends the array as it would in main's argv. The count passed below is 2 and
  // leaves it out, so `parse` copies just the range from argv + 1 to argv + 2, which is the one
  // unknown option.
  char* argv[] = {program, option, nullptr};
  // A factory of its own keeps the row away from the tracers and settings of the process-wide one.
  // It can stay empty, since the error comes before any tracer is looked up, and it is destroyed
  // while the exception leaves this function.
  qk::tracer::tracer_factory factory(std::cerr);
  // The variable named here must be the one set above: `parse` returns without reading the command
  // line when it is not set, and the row would then throw nothing. Its empty value adds no words,
  // and overwriting any inherited value keeps other options out. The words parsed are thus the
  // empty program name and "--no-such-option". The component name is needed by the signature only,
  // as no notifier is reached.
  factory.parse(2, argv, "DELIVERY_EXCEPTION_TRACE", "delivery");
}

namespace processor = install::cppinstrset::processor;
namespace validatefolder = install::validatefolder;
namespace file_manifest = install::file_manifest;
namespace file_ops = install::file_ops;
namespace pkgtools = install::pkgtools;
namespace repository_adapter = install::repository_adapter;
namespace webserviceclientcore = install::webserviceclientcore;

/// Every exception type that leaves a library of the delivery, one row each (also as its base where the base
/// belongs to another library).
inline const auto kExceptionCases = std::tuple{
    ExceptionCase<boost::program_options::unknown_option>{"calltrace option error", &raiseTracerOptionError},
    ExceptionCase<hookpoints::ValidationException>{"hookpoints::ValidationException",
                                                   [] { throw hookpoints::ValidationException("invalid", {}); }},
    ExceptionCase<file_manifest::FileManifestGenerateException>{
        "FileManifestGenerateException",
        [] { throw file_manifest::FileManifestGenerateException("code", "primary", "secondary", "location"); }},
    ExceptionCase<file_manifest::FileManifestParseException>{
        "FileManifestParseException",
        [] { throw file_manifest::FileManifestParseException("code", "primary", "secondary", "location"); }},
    ExceptionCase<file_manifest::FileManifestChecksumMismatchException>{
        "FileManifestChecksumMismatchException",
        [] { throw file_manifest::FileManifestChecksumMismatchException("code", "primary", "secondary", "location"); }},
    ExceptionCase<file_manifest::FileManifestException>{
        "FileManifestParseException as FileManifestException",
        [] { throw file_manifest::FileManifestParseException("code", "primary", "secondary", "location"); }},
    ExceptionCase<install::cpputil::InstallerException>{
        "FileManifestException as InstallerException",
        [] { throw file_manifest::FileManifestException("code", "primary", "secondary", "location"); }},
    ExceptionCase<file_ops::FileOpsInvalidArgException>{"FileOpsInvalidArgException",
                                                        [] { throw file_ops::FileOpsInvalidArgException("argument"); }},
    ExceptionCase<file_ops::FileOpsDownloadException>{"FileOpsDownloadException",
                                                      [] { throw file_ops::FileOpsDownloadException("download"); }},
    ExceptionCase<file_ops::FileOpsExtractException>{"FileOpsExtractException",
                                                     [] { throw file_ops::FileOpsExtractException("extract"); }},
    ExceptionCase<file_ops::FileOpsInterruptedException>{
        "FileOpsInterruptedException", [] { throw file_ops::FileOpsInterruptedException("interrupted"); }},
    ExceptionCase<file_ops::FileOpsCopyException>{"FileOpsCopyException",
                                                  [] { throw file_ops::FileOpsCopyException("copy"); }},
    ExceptionCase<file_ops::FileOpsUnknownException>{"FileOpsUnknownException",
                                                     [] { throw file_ops::FileOpsUnknownException("unknown"); }},
    ExceptionCase<file_ops::FileOpsException>{"FileOpsCopyException as FileOpsException",
                                              [] { throw file_ops::FileOpsCopyException("copy"); }},
    ExceptionCase<install::cpputil::InstallerException>{"FileOpsException as InstallerException",
                                                        [] { throw file_ops::FileOpsException("failure"); }},
    ExceptionCase<install::kpm::Exception>{
        "install::kpm::Exception", [] { throw install::kpm::Exception(install::kpm::ErrorCode::UnknownProduct); }},
    ExceptionCase<foundation::core::except::IInternalException>{
        "install::kpm::Exception as IInternalException",
        [] { throw install::kpm::Exception(install::kpm::ErrorCode::UnknownProduct); }},
    ExceptionCase<foundation::core::except::IException>{
        "install::kpm::Exception as IException",
        [] { throw install::kpm::Exception(install::kpm::ErrorCode::UnknownProduct); }},
    ExceptionCase<pkgtools::UnrecognizedPlatform>{"UnrecognizedPlatform",
                                                  [] { throw pkgtools::UnrecognizedPlatform("platform", "amiga"); }},
    ExceptionCase<pkgtools::PlatformException>{"UnrecognizedPlatform as PlatformException",
                                               [] { throw pkgtools::UnrecognizedPlatform("platform", "amiga"); }},
    ExceptionCase<pkgtools::InvalidRelease>{"InvalidRelease", [] { throw pkgtools::InvalidRelease("release", "R20"); }},
    ExceptionCase<pkgtools::UnsupportedRelease>{"UnsupportedRelease",
                                                [] { throw pkgtools::UnsupportedRelease("release", "R2001a"); }},
    ExceptionCase<pkgtools::ReleaseException>{"InvalidRelease as ReleaseException",
                                              [] { throw pkgtools::InvalidRelease("release", "R20"); }},
    ExceptionCase<pkgtools::RepoConfigFileParserException>{
        "RepoConfigFileParserException", [] { throw pkgtools::RepoConfigFileParserException("parser"); }},
    ExceptionCase<pkgtools::RepoConfigException>{"RepoConfigFileParserException as RepoConfigException",
                                                 [] { throw pkgtools::RepoConfigFileParserException("parser"); }},
    ExceptionCase<cppmicroservices::ServiceException>{"cppmicroservices::ServiceException",
                                                      [] { throw cppmicroservices::ServiceException("service"); }},
    ExceptionCase<cppmicroservices::IllegalStateException>{
        "cppmicroservices::IllegalStateException", [] { throw cppmicroservices::IllegalStateException("state"); }},
    ExceptionCase<install::desktopservicesetup::DesktopServiceSetupConnectionFailureException>{
        "DesktopServiceSetupConnectionFailureException",
        [] { throw install::desktopservicesetup::DesktopServiceSetupConnectionFailureException("connection"); }},
    ExceptionCase<foundation::core::process::process_init_error>{
        "process_init_error", [] { throw foundation::core::process::process_init_error("start"); }},
    ExceptionCase<foundation::crypto::utils::Exception>{"crypto::utils::Exception",
                                                        [] { throw foundation::crypto::utils::Exception("digest"); }},
    ExceptionCase<foundation::storage::vfs::Exception>{"vfs::Exception",
                                                       [] {
                                                         // The exception is built directly from an error code
                                                         // and a location, with no storage access made to
                                                         // fail. The location is constructed before the throw
                                                         // takes place, so its text has to be one that
                                                         // AbsoluteIRI accepts; an exception from that
                                                         // constructor would leave the lambda instead and
                                                         // reach the test as another type.
                                                         throw foundation::storage::vfs::Exception(
                                                             foundation::storage::vfs::INVALID_LOCATION,
                                                             foundation::storage::vfs::AbsoluteIRI(u"file:///missing"));
                                                       }},
    ExceptionCase<fl::filesystem::AccessDenied>{"fl::filesystem::AccessDenied",
                                                [] { throw fl::filesystem::AccessDenied("denied"); }},
    ExceptionCase<fl::filesystem::FsysExceptionBase>{"AccessDenied as FsysExceptionBase",
                                                     [] { throw fl::filesystem::AccessDenied("denied"); }},
    ExceptionCase<install::cpputil::InstallerException>{
        "InstallerException", [] { throw install::cpputil::InstallerException("installer"); }},
    ExceptionCase<install::cppinstrset::InstructionSetExtractException>{
        "InstructionSetExtractException",
        [] { throw install::cppinstrset::InstructionSetExtractException("extract"); }},
    ExceptionCase<install::cppinstrset::InstructionSetDownloadException>{
        "InstructionSetDownloadException",
        [] { throw install::cppinstrset::InstructionSetDownloadException("download"); }},
    ExceptionCase<install::cppinstrset::InstructionSetInterruptedException>{
        "InstructionSetInterruptedException",
        [] { throw install::cppinstrset::InstructionSetInterruptedException("interrupted"); }},
    ExceptionCase<processor::InstrsetProcessorException>{
        "InstrsetProcessorException", [] { throw processor::InstrsetProcessorException("processor"); }},
    ExceptionCase<processor::InstrSetProcessor3PInstrSetExtractException>{
        "InstrSetProcessor3PInstrSetExtractException",
        [] { throw processor::InstrSetProcessor3PInstrSetExtractException("extract"); }},
    ExceptionCase<processor::InstrsetProcessorChecksumMismatchException>{
        "InstrsetProcessorChecksumMismatchException",
        [] { throw processor::InstrsetProcessorChecksumMismatchException("checksum"); }},
    ExceptionCase<install::cpputil::InstallerException>{
        "InstrsetProcessorException as InstallerException",
        [] { throw processor::InstrsetProcessorChecksumMismatchException("checksum"); }},
    ExceptionCase<install::downloader::DownloaderHttpRequestTimeoutException>{
        "DownloaderHttpRequestTimeoutException",
        [] { throw install::downloader::DownloaderHttpRequestTimeoutException("timeout"); }},
    ExceptionCase<install::downloader::DownloaderHttpRequestFailedException>{
        "DownloaderHttpRequestFailedException",
        [] { throw install::downloader::DownloaderHttpRequestFailedException("failed"); }},
    ExceptionCase<install::engine::EngineException>{"EngineException",
                                                    [] { throw install::engine::EngineException("engine"); }},
    ExceptionCase<install::engine::EngineExtractOrRegisterException>{
        "EngineExtractOrRegisterException", [] { throw install::engine::EngineExtractOrRegisterException("extract"); }},
    ExceptionCase<install::cpputil::InstallerException>{"EngineException as InstallerException",
                                                        [] { throw install::engine::EngineException("engine"); }},
    ExceptionCase<install::qfnclient::QFNClientServiceExcpetion>{
        "QFNClientServiceExcpetion",
        [] { throw install::qfnclient::QFNClientServiceExcpetion("qfn", "500", "body", "code", "message"); }},
    ExceptionCase<install::webserviceclientcore::WSServiceException>{
        "QFNClientServiceExcpetion as WSServiceException",
        [] { throw install::qfnclient::QFNClientServiceExcpetion("qfn", "500", "body", "code", "message"); }},
    ExceptionCase<repository_adapter::RepoAdapterWebServiceException>{
        "RepoAdapterWebServiceException",
        [] { throw repository_adapter::RepoAdapterWebServiceException("code", "primary", "secondary", "location"); }},
    ExceptionCase<repository_adapter::RepoAdapterQFNDownloadException>{
        "RepoAdapterQFNDownloadException",
        [] { throw repository_adapter::RepoAdapterQFNDownloadException("code", "primary", "secondary", "location"); }},
    ExceptionCase<repository_adapter::RepoAdapterException>{
        "RepoAdapterWebServiceException as RepoAdapterException",
        [] { throw repository_adapter::RepoAdapterWebServiceException("code", "primary", "secondary", "location"); }},
    ExceptionCase<validatefolder::FolderValidatorExceptionWritePermission>{
        "FolderValidatorExceptionWritePermission",
        [] { throw validatefolder::FolderValidatorExceptionWritePermission("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorFailedToCreateFolder>{
        "FolderValidatorFailedToCreateFolder",
        [] { throw validatefolder::FolderValidatorFailedToCreateFolder("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorExceptionNonEnglishCharacter>{
        "FolderValidatorExceptionNonEnglishCharacter",
        [] { throw validatefolder::FolderValidatorExceptionNonEnglishCharacter("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorExceptionInvalidCharacter>{
        "FolderValidatorExceptionInvalidCharacter",
        [] { throw validatefolder::FolderValidatorExceptionInvalidCharacter("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorNotADirectory>{
        "FolderValidatorNotADirectory", [] { throw validatefolder::FolderValidatorNotADirectory("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorAbsolutePath>{
        "FolderValidatorAbsolutePath", [] { throw validatefolder::FolderValidatorAbsolutePath("folder"); }},
    ExceptionCase<validatefolder::FolderContainsUsersDefaultAppDataError>{
        "FolderContainsUsersDefaultAppDataError",
        [] { throw validatefolder::FolderContainsUsersDefaultAppDataError("folder"); }},
    ExceptionCase<validatefolder::FolderIsInstallerRootError>{
        "FolderIsInstallerRootError", [] { throw validatefolder::FolderIsInstallerRootError("folder"); }},
    ExceptionCase<validatefolder::FolderValidatorExceptionTrailingDotsOnWindows>{
        "FolderValidatorExceptionTrailingDotsOnWindows",
        [] { throw validatefolder::FolderValidatorExceptionTrailingDotsOnWindows("folder"); }},
    ExceptionCase<webserviceclientcore::WSServiceException>{
        "WSServiceException", [] { throw webserviceclientcore::WSServiceException("service", "500", "body"); }},
    ExceptionCase<webserviceclientcore::WebServiceClientCoreException>{
        "WSServiceException as WebServiceClientCoreException",
        [] { throw webserviceclientcore::WSServiceException("service", "500", "body"); }},
    ExceptionCase<opc::Exception>{"opc::Exception", [] { throw opc::Exception("package"); }},
    ExceptionCase<opc::model::InvalidXMLDocument>{"InvalidXMLDocument",
                                                  [] { throw opc::model::InvalidXMLDocument("document"); }},
    ExceptionCase<opc::model::InvalidPartName>{"InvalidPartName", [] { throw opc::model::InvalidPartName("part"); }},
    ExceptionCase<opc::Exception>{"InvalidPartName as opc::Exception",
                                  [] { throw opc::model::InvalidPartName("part"); }},
    ExceptionCase<foundation::release_info::ReleaseInfoException>{
        "ReleaseInfoException", [] { throw foundation::release_info::ReleaseInfoException("release"); }},
};

}  // namespace delivery::testing
