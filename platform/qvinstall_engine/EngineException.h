#pragma once

#include "qvinstall_cpputil/cpputil.h"

namespace install::engine {

/// A failure of the installer engine.
class __attribute__((visibility("default"))) EngineException : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~EngineException() override;
};

/// The engine could not extract or register an installed file.
class __attribute__((visibility("default"))) EngineExtractOrRegisterException : public EngineException {
 public:
  using EngineException::EngineException;
  ~EngineExtractOrRegisterException() override;
};

}  // namespace install::engine
