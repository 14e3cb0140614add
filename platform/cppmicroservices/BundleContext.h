#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <memory>
#include <string>
#include <vector>

#include "cppmicroservices/Bundle.h"
#include "cppmicroservices/Exceptions.h"
#include "cppmicroservices/ServiceInterface.h"
#include "cppmicroservices/ServiceReference.h"

namespace cppmicroservices {
namespace detail {
struct CoreState;
}  // namespace detail

/// The view of one framework through which bundles are installed and services registered and found.
///
/// Once the framework has stopped, every operation throws `std::runtime_error` with
/// "The bundle context is no longer valid".
class CPPMICROSERVICES_EXPORT BundleContext {
 public:
  /// A context of no framework, invalid from the start.
  BundleContext() = default;

  /// True while the framework runs.
  explicit operator bool() const;

  /// The references registered under the interface id of `Interface` whose properties match
  /// `filter` (LDAP filter text, empty for all), in registration order. Throws `ServiceException`
  /// when the interface has no id and `std::invalid_argument` for a bad filter.
  template <class Interface>
  std::vector<ServiceReference<Interface>> GetServiceReferences(const std::string& filter = std::string()) {
    std::vector<ServiceReference<Interface>> references;
    for (const ServiceReferenceBase& reference : GetServiceReferences(interfaceId<Interface>(), filter)) {
      references.emplace_back(reference);
    }
    return references;
  }
  /// As above, for an interface id given as text.
  std::vector<ServiceReferenceBase> GetServiceReferences(const std::string& interfaceId, const std::string& filter);

  /// Registers `service` under the interface id of `Interface` with `properties`; the framework
  /// sets "service.id". Throws `ServiceException` when the interface has no id or `service` is empty.
  template <class Interface>
  ServiceReference<Interface> RegisterService(std::shared_ptr<Interface> service, ServiceProperties properties = {}) {
    return ServiceReference<Interface>(
        RegisterService(interfaceId<Interface>(), std::move(service), std::move(properties)));
  }
  /// As above, for an interface id given as text.
  ServiceReferenceBase RegisterService(const std::string& interfaceId, std::shared_ptr<void> service,
                                       ServiceProperties properties);

  /// Installs the bundle found at `location`, to be run by `activator` when it starts; installing
  /// a location again gives the bundle installed there before.
  Bundle InstallBundle(const std::string& symbolicName, const std::string& location, BundleActivator activator);
  /// The installed bundles, in installation order.
  std::vector<Bundle> GetBundles() const;

 private:
  friend class Bundle;
  friend class Framework;
  friend class ServiceObjectsBase;
  explicit BundleContext(std::shared_ptr<detail::CoreState> core) : m_core(std::move(core)) {}

  template <class Interface>
  static std::string interfaceId() {
    std::string id = us_service_interface_iid<Interface>();
    if (id.empty()) {
      throw ServiceException(kNoServiceInterfaceId);
    }
    return id;
  }

  std::shared_ptr<detail::CoreState> m_core;
};

}  // namespace cppmicroservices
