#pragma once

#include "registration/commands/setupsteps_export.h"

#include <cstdint>
#include <list>
#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// One registry key of the platforms that have a registry.
struct SETUPSTEPS_EXPORT registryKey {
  /// The predefined key under which the key lies.
  std::int64_t rootKey = 0;
  /// The key's path below the root key.
  std::u16string subKey;
  /// The name of the value to set.
  std::u16string valueName;
  /// The value's data.
  std::u16string valueData;
};

/// Sets registry keys where the platform has a registry; changes nothing here.
class SETUPSTEPS_EXPORT SetRegistryKeys : public registration::utility::Command {
 public:
  /// Keeps copies of the options and of the keys.
  SetRegistryKeys(const registration::utility::Options& options, const std::list<registryKey>& keys);
  ~SetRegistryKeys() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

 private:
  registration::utility::Options m_options;
  std::list<registryKey> m_keys;
};

}  // namespace registration::commands
