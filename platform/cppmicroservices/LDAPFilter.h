#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <string>

#include "cppmicroservices/ServiceReference.h"

namespace cppmicroservices {

/// A condition on service properties: none, "(key=value)" (the property's text equals value)
/// or "(key=*)" (the property is present).
class CPPMICROSERVICES_EXPORT LDAPFilter {
 public:
  /// No condition: every service matches.
  LDAPFilter() = default;
  /// Parses the filter text; throws `std::invalid_argument` for any other form.
  explicit LDAPFilter(const std::string& filter);

  /// True when the service's properties satisfy the condition.
  bool Match(const ServiceReferenceBase& reference) const;
  /// The filter text; empty for no condition.
  std::string ToString() const { return m_text; }

 private:
  std::string m_text;
  std::string m_key;
  std::string m_value;
};

}  // namespace cppmicroservices
