#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <string>
#include <typeinfo>

namespace cppmicroservices {
namespace detail {

/// The demangled name of a type, for example "install::Service".
CPPMICROSERVICES_EXPORT std::string demangledName(const std::type_info& type);

}  // namespace detail

/// Interface id of `Interface`: its demangled type name unless
/// `CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE` gives another one.
template <class Interface>
struct ServiceInterfaceId {
  static std::string value() { return detail::demangledName(typeid(Interface)); }
};

/// The id under which services of `Interface` are registered and looked up; empty when the
/// interface has none, which the registry refuses.
template <class Interface>
std::string us_service_interface_iid() {
  return ServiceInterfaceId<Interface>::value();
}

/// The text every registry operation throws, as `ServiceException`, for an interface without an id.
inline constexpr const char* kNoServiceInterfaceId =
    "The service interface class has no CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE macro";

}  // namespace cppmicroservices

/// Gives `Type` the interface id `Id` (the empty text: no id); used at global namespace scope.
#define CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE(Type, Id) \
  template <>                                                \
  struct cppmicroservices::ServiceInterfaceId<Type> {        \
    static std::string value() { return Id; }                \
  };
