#pragma once

#include "qvinstall_cppinstrset/qvinstall_cppinstrset_export.h"

#include <stdexcept>

#include "qvinstall_cpputil/cpputil.h"

/// Failures of the instruction sets that install other vendors' software.
namespace install::cppinstrset {

/// The software of an instruction set could not be extracted or installed; the location names the software.
class QVINSTALL_CPPINSTRSET_EXPORT InstructionSetExtractException : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~InstructionSetExtractException() override;
};

/// The software of an instruction set could not be downloaded; the location names the software.
class QVINSTALL_CPPINSTRSET_EXPORT InstructionSetDownloadException : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~InstructionSetDownloadException() override;
};

/// The user cancelled the installation of an instruction set.
class QVINSTALL_CPPINSTRSET_EXPORT InstructionSetInterruptedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~InstructionSetInterruptedException() override;
};

}  // namespace install::cppinstrset
