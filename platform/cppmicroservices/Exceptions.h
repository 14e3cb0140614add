#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <stdexcept>
#include <string>

namespace cppmicroservices {

/// A service could not be registered, looked up or obtained.
class CPPMICROSERVICES_EXPORT ServiceException : public std::runtime_error {
 public:
  explicit ServiceException(const std::string& message) : std::runtime_error(message) {}
  ~ServiceException() override;
};

/// An operation was called on a bundle context or bundle that is no longer valid.
class CPPMICROSERVICES_EXPORT IllegalStateException : public std::runtime_error {
 public:
  explicit IllegalStateException(const std::string& message) : std::runtime_error(message) {}
  ~IllegalStateException() override;
};

}  // namespace cppmicroservices
