#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <map>
#include <memory>
#include <string>

#include "cppmicroservices/Any.h"

namespace cppmicroservices {
namespace detail {
struct ServiceRecord;
}  // namespace detail

/// The properties of a registered service, by key.
using ServiceProperties = std::map<std::string, Any>;

/// Keys of the properties that the framework itself sets.
namespace Constants {
/// The id the framework assigns at registration, counting from 1 in each framework.
inline constexpr const char* SERVICE_ID = "service.id";
}  // namespace Constants

/// A handle to one registered service and its properties.
class CPPMICROSERVICES_EXPORT ServiceReferenceBase {
 public:
  /// A reference to no service.
  ServiceReferenceBase() = default;

  /// True when the reference names a service.
  explicit operator bool() const noexcept { return m_record != nullptr; }
  /// The property under `key`, or an empty value; throws `std::logic_error` on a reference to no service.
  Any GetProperty(const std::string& key) const;
  /// The interface id under which the service was registered.
  std::string GetInterfaceId() const;

 private:
  friend class BundleContext;
  friend class ServiceObjectsBase;
  explicit ServiceReferenceBase(std::shared_ptr<const detail::ServiceRecord> record) : m_record(std::move(record)) {}
  const detail::ServiceRecord& record() const;

  std::shared_ptr<const detail::ServiceRecord> m_record;
};

/// A service reference obtained for the interface `Interface`.
template <class Interface>
class ServiceReference : public ServiceReferenceBase {
 public:
  ServiceReference() = default;
  explicit ServiceReference(const ServiceReferenceBase& reference) : ServiceReferenceBase(reference) {}
};

}  // namespace cppmicroservices
