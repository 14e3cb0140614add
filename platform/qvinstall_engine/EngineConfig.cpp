#include "qvinstall_engine/EngineConfig.h"

#include <utility>

namespace install::engine {

EngineConfig::EngineConfig(std::u16string destinationFolder, WorkflowType workflow)
    : m_destinationFolder(std::move(destinationFolder)), m_workflow(workflow) {}

EngineConfig::~EngineConfig() = default;

std::u16string EngineConfig::getDestinationFolder() const { return m_destinationFolder; }

WorkflowType EngineConfig::getWorkflow() const { return m_workflow; }

void EngineConfig::setWorkflow(const WorkflowType& workflow) { m_workflow = workflow; }

}  // namespace install::engine
