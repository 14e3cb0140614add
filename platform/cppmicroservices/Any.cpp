#include "cppmicroservices/Any.h"

#include <stdexcept>

namespace cppmicroservices {

std::string Any::ToString() const {
  if (Empty()) {
    throw std::logic_error("The Any holds no value");
  }
  if (const auto* text = std::get_if<std::string>(&m_value)) {
    return *text;
  }
  if (const auto* number = std::get_if<long>(&m_value)) {
    return std::to_string(*number);
  }
  return std::get<bool>(m_value) ? "true" : "false";
}

std::string Any::ToStringNoExcept() const noexcept {
  try {
    return Empty() ? std::string() : ToString();
  } catch (...) {
    // Only allocation can fail here; the caller asked for no exception.
    return std::string();
  }
}

}  // namespace cppmicroservices
