#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <string>
#include <variant>

namespace cppmicroservices {

/// A property value of a service: empty, a text, an integer or a flag.
class CPPMICROSERVICES_EXPORT Any {
 public:
  /// The empty value.
  Any() = default;
  Any(std::string value) : m_value(std::move(value)) {}
  Any(const char* value) : m_value(std::string(value)) {}
  Any(long value) : m_value(value) {}
  Any(int value) : m_value(static_cast<long>(value)) {}
  Any(bool value) : m_value(value) {}

  /// True when the value holds nothing.
  bool Empty() const noexcept { return std::holds_alternative<std::monostate>(m_value); }

  /// The value as text: a text unchanged, an integer in decimal, a flag as "true" or "false".
  /// Throws `std::logic_error` when the value is empty.
  std::string ToString() const;
  /// As `ToString`, but an empty value gives the empty text.
  std::string ToStringNoExcept() const noexcept;

 private:
  std::variant<std::monostate, std::string, long, bool> m_value;
};

}  // namespace cppmicroservices
