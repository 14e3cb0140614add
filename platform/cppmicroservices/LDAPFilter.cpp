/*
 * Splits a single key=value condition once, in the constructor, then compares it with the text of
 * a service's property.
 */
#include "cppmicroservices/LDAPFilter.h"

#include <stdexcept>

namespace cppmicroservices {

LDAPFilter::LDAPFilter(const std::string& filter) : m_text(filter) {
  const std::size_t equals = filter.find('=');
  // For "(rank=3)" equals is 5 and the size 8, giving key "rank" and value "3"; "(a=)" passes with
  // an empty value.
  const bool wellFormed = filter.size() >= 4 && filter.front() == '(' && filter.back() == ')' &&
                          equals != std::string::npos && equals > 1 &&
                          filter.find_first_of("()=", equals + 1) == filter.size() - 1 &&
                          filter.find_first_of("()", 1) == filter.size() - 1;
  if (!wellFormed) {
    throw std::invalid_argument("Invalid LDAP filter: " + filter);
  }
  m_key = filter.substr(1, equals - 1);
  m_value = filter.substr(equals + 1, filter.size() - equals - 2);
}

bool LDAPFilter::Match(const ServiceReferenceBase& reference) const {
  // Empty text comes from the default constructor; the parsing one throws on it.
  if (m_text.empty()) {
    return true;
  }
  const Any property = reference.GetProperty(m_key);
  return !property.Empty() && (m_value == "*" || property.ToString() == m_value);
}

}  // namespace cppmicroservices
