/*
 * Reads a service's id and properties through one checked accessor, so a reference to no service
 * throws instead of dereferencing null.
 */
#include "cppmicroservices/ServiceReference.h"

#include <stdexcept>

#include "cppmicroservices/detail/CoreState.h"

namespace cppmicroservices {

const detail::ServiceRecord& ServiceReferenceBase::record() const {
  if (!m_record) {
    throw std::logic_error("The service reference names no service");
  }
  return *m_record;
}

Any ServiceReferenceBase::GetProperty(const std::string& key) const {
  const ServiceProperties& properties = record().properties;
  const auto found = properties.find(key);
  // A missing key gives an empty value, which LDAPFilter::Match counts as no match.
  return found == properties.end() ? Any() : found->second;
}

std::string ServiceReferenceBase::GetInterfaceId() const { return record().interfaceId; }

}  // namespace cppmicroservices
