#pragma once

#include <stdexcept>

#include "qvinstall_cpputil/cpputil.h"

/// Failures of the instruction sets that install other vendors' software.
namespace install::cppinstrset {

/// The software of an instruction set could not be extracted or installed; the location names the software.
class __attribute__((visibility("default"))) InstructionSetExtractException
    : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~InstructionSetExtractException() override;
};

/// The software of an instruction set could not be downloaded; the location names the software.
class __attribute__((visibility("default"))) InstructionSetDownloadException
    : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~InstructionSetDownloadException() override;
};

/// The user cancelled the installation of an instruction set.
class __attribute__((visibility("default"))) InstructionSetInterruptedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~InstructionSetInterruptedException() override;
};

}  // namespace install::cppinstrset
