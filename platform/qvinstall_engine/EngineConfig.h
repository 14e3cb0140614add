#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <string>

namespace install::engine {

/// The workflow an engine run performs.
enum class WorkflowType : int {
  INSTALL = 0,
  DOWNLOAD = 1,
  INSTALL_FROM_DOWNLOAD_FOLDER = 2,
  UNINSTALL = 3,
};

/// Configuration of one engine run: the installation folder and the workflow.
class QVINSTALL_ENGINE_EXPORT EngineConfig {
 public:
  /// A configuration for `destinationFolder` running `workflow`.
  explicit EngineConfig(std::u16string destinationFolder = {}, WorkflowType workflow = WorkflowType::INSTALL);
  EngineConfig(const EngineConfig&) = default;
  EngineConfig& operator=(const EngineConfig&) = default;
  virtual ~EngineConfig();

  /// The installation folder.
  virtual std::u16string getDestinationFolder() const;
  /// The workflow of the run.
  virtual WorkflowType getWorkflow() const;
  /// Changes the workflow of the run.
  virtual void setWorkflow(const WorkflowType& workflow);

 private:
  std::u16string m_destinationFolder;
  WorkflowType m_workflow;
};

}  // namespace install::engine
