#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Associates the product's file types with it where the platform has associations; changes nothing here.
class SETUPSTEPS_EXPORT SetFileAssociations : public registration::utility::Command {
 public:
  /// Keeps copies of the options and the product id; throws std::runtime_error when the product has no file
  /// associations (only the ids 4, 8 and 16 have them).
  SetFileAssociations(const registration::utility::Options& options, unsigned long productId);
  ~SetFileAssociations() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Would register the associations; does nothing here.
  virtual void registerWrapper() const;
  /// Would remove the associations; does nothing here.
  virtual void unregisterWrapper() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  [[maybe_unused]] unsigned long m_productId;
};

}  // namespace registration::commands
