#include "registration/commands/SetRegistryKeys.h"

namespace registration::commands {

SetRegistryKeys::SetRegistryKeys(const registration::utility::Options& options, const std::list<registryKey>& keys)
    : m_options(options), m_keys(keys) {}

SetRegistryKeys::~SetRegistryKeys() = default;

void SetRegistryKeys::execute() const {
  // There is no registry here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void SetRegistryKeys::undo() const {}

}  // namespace registration::commands
