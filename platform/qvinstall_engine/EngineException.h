#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"
#include "qvinstall_cpputil/cpputil.h"

namespace install::engine {

/// A failure of the installer engine.
class QVINSTALL_ENGINE_EXPORT EngineException : public install::cpputil::InstallerException {
 public:
  using InstallerException::InstallerException;
  ~EngineException() override;
};

/// The engine could not extract or register an installed file.
class QVINSTALL_ENGINE_EXPORT EngineExtractOrRegisterException : public EngineException {
 public:
  using EngineException::EngineException;
  ~EngineExtractOrRegisterException() override;
};

}  // namespace install::engine
