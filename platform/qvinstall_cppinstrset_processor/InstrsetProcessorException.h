#pragma once

#include "qvinstall_cppinstrset_processor/qvinstall_cppinstrset_processor_export.h"
#include "qvinstall_cpputil/cpputil.h"

/// Failures of the processor that downloads and unpacks instruction sets.
namespace install::cppinstrset::processor {

/// Base of the processor's failures.
class QVINSTALL_CPPINSTRSET_PROCESSOR_EXPORT InstrsetProcessorException : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~InstrsetProcessorException() override;
};

/// Downloaded software of another vendor could not be extracted; the location names it.
class QVINSTALL_CPPINSTRSET_PROCESSOR_EXPORT InstrSetProcessor3PInstrSetExtractException
    : public InstrsetProcessorException {
 public:
  using InstrsetProcessorException::InstrsetProcessorException;
  ~InstrSetProcessor3PInstrSetExtractException() override;
};

/// Downloaded software of another vendor does not match its checksum; the location names it.
class QVINSTALL_CPPINSTRSET_PROCESSOR_EXPORT InstrsetProcessorChecksumMismatchException
    : public InstrsetProcessorException {
 public:
  using InstrsetProcessorException::InstrsetProcessorException;
  ~InstrsetProcessorChecksumMismatchException() override;
};

}  // namespace install::cppinstrset::processor
