#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cppmicroservices/BundleContext.h"
#include "cppmicroservices/LDAPFilter.h"
#include "cppmicroservices/ServiceObjects.h"
#include "cppmicroservices/ServiceReference.h"
#include "qvcppmicroservices/cppmicroservices.h"

/// Lookup of one service object of an interface in the process's service framework.
namespace foundation::cppmicroservices {
namespace detail {

/// Property present on services registered once per configuration.
inline constexpr const char* kPerConfigServiceProperty = "foundation::cppmicroservices::perConfigService";
/// What the assertion hook is told when such a service is returned.
inline constexpr const char* kPerConfigServiceMessage =
    "Per-Config Service being returned from getService() call. This is likely unintended behavior. "
    "If intended, please use getPerConfigService API";
/// Text of the framework's failure on a context that is no longer valid.
inline constexpr std::string_view kContextNoLongerValid = "The bundle context is no longer valid";

/// Tells the assertion hook whether `service` is a per-configuration service (an empty pointer is not).
template <class T>
void assertIfPerConfigService(const std::shared_ptr<T>& service) {
  // The condition holds its own copy of the pointer, so that the hook may evaluate it at any time.
  assertOnFalse(
      [service] {
        return !service ||
               ::cppmicroservices::ServiceReferenceFromService(service).GetProperty(kPerConfigServiceProperty).Empty();
      },
      kPerConfigServiceMessage);
}

}  // namespace detail

/// The first service of interface `T` that matches `filter` in `context`, in the framework's order,
/// or an empty pointer when none is registered or the context is no longer valid; every other
/// failure of the framework propagates. Writes what it found and chose to the trace hook.
template <class T>
std::shared_ptr<T> getServiceFromContext(::cppmicroservices::BundleContext context,
                                         const ::cppmicroservices::LDAPFilter& filter) {
  const std::string filterText = filter.ToString();
  std::vector<::cppmicroservices::ServiceReference<T>> references;
  try {
    references = context.template GetServiceReferences<T>(filterText);
  } catch (const std::runtime_error& error) {
    if (error.what() == detail::kContextNoLongerValid) {
      return nullptr;
    }
    throw;
  }
  if (references.empty()) {
    detail::logMessage([] { return std::string("getService found [0] services."); });
    return nullptr;
  }

  // Each line function keeps its own copies, so that the hook may build the line later.
  const ::cppmicroservices::ServiceReference<T> chosen = references.front();
  const std::size_t count = references.size();
  detail::logMessage([chosen, count] {
    return "getService<" + chosen.GetInterfaceId() + ">: found [" + std::to_string(count) + "] services.";
  });

  std::shared_ptr<T> service =
      std::static_pointer_cast<T>(::cppmicroservices::ServiceObjectsBase(context, chosen).GetService());

  detail::logMessage([chosen] {
    std::string line = "getService<" + chosen.GetInterfaceId() + ">: returning service with service.id: " +
                       chosen.GetProperty(::cppmicroservices::Constants::SERVICE_ID).ToStringNoExcept();
    const ::cppmicroservices::Any componentName = chosen.GetProperty("component.name");
    if (componentName.Empty()) {
      return line + " not registered using Declarative Services";
    }
    return line + " with name: " + componentName.ToString();
  });
  return service;
}

/// The first service of interface `T` in the process's framework, or an empty pointer when there
/// is no framework, no valid context or no such service. Cost: one query of the framework.
template <class T>
std::shared_ptr<T> getService() {
  const ::cppmicroservices::LDAPFilter noCondition;
  const std::shared_ptr<::cppmicroservices::Framework> framework = getFramework();
  std::shared_ptr<T> service =
      framework ? getServiceFromContext<T>(framework->GetBundleContext(), noCondition) : std::shared_ptr<T>();
  detail::assertIfPerConfigService(service);
  return service;
}

}  // namespace foundation::cppmicroservices
