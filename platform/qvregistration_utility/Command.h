#pragma once

#include "qvregistration_utility/qvregistration_utility_export.h"

/// Base class and option record of the post-install registration commands.
namespace registration::utility {

/// One post-install registration step: `execute` performs it, `undo` reverses or repairs it.
class QVREGISTRATION_UTILITY_EXPORT Command {
 public:
  virtual ~Command();

  /// Performs the step.
  virtual void execute() const = 0;
  /// Reverses the step when an installation is undone or repaired.
  virtual void undo() const = 0;
};

}  // namespace registration::utility
