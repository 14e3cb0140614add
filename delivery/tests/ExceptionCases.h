#pragma once

#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>

#include <boost/program_options/errors.hpp>

#include "calltrace/tracer_factory.h"
#include "cppmicroservices/Exceptions.h"
#include "hookpoints/ValidationException.h"
#include "qvdesktopservicesetup/DesktopServiceSetupUtility.h"
#include "qvfl/process.h"
#include "qvflcryptoutils/cryptoutils.h"
#include "qvflstoragevfs/Exception.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvinstall_cppinstrset_processor/InstrsetProcessorException.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_engine/EngineException.h"
#include "qvinstall_qfnclient/QFNClientServiceExcpetion.h"
#include "qvinstall_validatefolder/FolderValidatorException.h"
#include "qvrelease_info/ReleaseInfo.h"

namespace delivery::testing {

/// One row: `raise` throws an exception inside the exception_thrower library, which a caller in another library
/// must catch as `CaughtType`.
template <class CaughtType>
struct ExceptionCase {
  using Caught = CaughtType;
  const char* name;
  void (*raise)();
};

/// An unknown option on the command line makes the tracer factory throw the option library's error.
inline void raiseTracerOptionError() {
  ::setenv("DELIVERY_EXCEPTION_TRACE", "", 1);
  char program[] = "program";
  char option[] = "--no-such-option";
  char* argv[] = {program, option, nullptr};
  qk::tracer::tracer_factory factory(std::cerr);
  factory.parse(2, argv, "DELIVERY_EXCEPTION_TRACE", "delivery");
}

namespace processor = install::cppinstrset::processor;
namespace validatefolder = install::validatefolder;

/// Every exception type that leaves a library of the delivery, one row each (also as its base where the base
/// belongs to another library).
inline const auto kExceptionCases = std::tuple{
    ExceptionCase<boost::program_options::unknown_option>{"calltrace option error", &raiseTracerOptionError},
    ExceptionCase<hookpoints::ValidationException>{
        "hookpoints::ValidationException", [] { throw hookpoints::ValidationException("invalid", {}); }},
    ExceptionCase<cppmicroservices::ServiceException>{
        "cppmicroservices::ServiceException", [] { throw cppmicroservices::ServiceException("service"); }},
    ExceptionCase<cppmicroservices::IllegalStateException>{
        "cppmicroservices::IllegalStateException", [] { throw cppmicroservices::IllegalStateException("state"); }},
    ExceptionCase<install::desktopservicesetup::DesktopServiceSetupConnectionFailureException>{
        "DesktopServiceSetupConnectionFailureException",
        [] { throw install::desktopservicesetup::DesktopServiceSetupConnectionFailureException("connection"); }},
    ExceptionCase<foundation::core::process::process_init_error>{
        "process_init_error", [] { throw foundation::core::process::process_init_error("start"); }},
    ExceptionCase<foundation::crypto::utils::Exception>{
        "crypto::utils::Exception", [] { throw foundation::crypto::utils::Exception("digest"); }},
    ExceptionCase<foundation::storage::vfs::Exception>{
        "vfs::Exception",
        [] {
          throw foundation::storage::vfs::Exception(foundation::storage::vfs::INVALID_LOCATION,
                                                    foundation::storage::vfs::AbsoluteIRI(u"file:///missing"));
        }},
    ExceptionCase<fl::filesystem::AccessDenied>{
        "fl::filesystem::AccessDenied", [] { throw fl::filesystem::AccessDenied("denied"); }},
    ExceptionCase<fl::filesystem::FsysExceptionBase>{
        "AccessDenied as FsysExceptionBase", [] { throw fl::filesystem::AccessDenied("denied"); }},
    ExceptionCase<install::cpputil::InstallerException>{
        "InstallerException", [] { throw install::cpputil::InstallerException("installer"); }},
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
    ExceptionCase<install::engine::EngineException>{
        "EngineException", [] { throw install::engine::EngineException("engine"); }},
    ExceptionCase<install::engine::EngineExtractOrRegisterException>{
        "EngineExtractOrRegisterException", [] { throw install::engine::EngineExtractOrRegisterException("extract"); }},
    ExceptionCase<install::cpputil::InstallerException>{
        "EngineException as InstallerException", [] { throw install::engine::EngineException("engine"); }},
    ExceptionCase<install::qfnclient::QFNClientServiceExcpetion>{
        "QFNClientServiceExcpetion",
        [] { throw install::qfnclient::QFNClientServiceExcpetion("qfn", "500", "body", "code", "message"); }},
    ExceptionCase<install::webserviceclientcore::WSServiceException>{
        "QFNClientServiceExcpetion as WSServiceException",
        [] { throw install::qfnclient::QFNClientServiceExcpetion("qfn", "500", "body", "code", "message"); }},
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
    ExceptionCase<foundation::release_info::ReleaseInfoException>{
        "ReleaseInfoException", [] { throw foundation::release_info::ReleaseInfoException("release"); }},
};

}  // namespace delivery::testing
