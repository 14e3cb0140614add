#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <memory>

#include "cppmicroservices/BundleContext.h"
#include "cppmicroservices/ServiceReference.h"

namespace cppmicroservices {

/// Obtains the service object of one reference for one context.
class CPPMICROSERVICES_EXPORT ServiceObjectsBase {
 public:
  ServiceObjectsBase(BundleContext context, ServiceReferenceBase reference);

  /// The service object; `ServiceReferenceFromService` finds the reference again from it.
  /// Throws `IllegalStateException` with "The bundle context is no longer valid" once the
  /// framework has stopped, and `std::logic_error` for a reference to no service.
  std::shared_ptr<void> GetService() const;

 private:
  BundleContext m_context;
  ServiceReferenceBase m_reference;
};

/// The reference of a service object obtained through `ServiceObjectsBase::GetService` (or a
/// pointer converted from one); throws `std::invalid_argument` for any other pointer.
CPPMICROSERVICES_EXPORT ServiceReferenceBase ServiceReferenceFromService(const std::shared_ptr<void>& service);

}  // namespace cppmicroservices
