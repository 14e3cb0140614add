/*
 * Saves the variable's present value before overwriting it, so that the destructor can tell a
 * value to write back from a name to unset.
 */
#include "support/testing/ScopedEnvironmentVariable.h"

#include <stdlib.h>

#include <utility>

namespace support::testing {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
  // An empty earlier value still counts as set and comes back as empty.
  if (const char* previous = ::getenv(name_.c_str())) previous_ = previous;
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (previous_) {
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace support::testing
