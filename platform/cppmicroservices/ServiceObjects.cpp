/*
 * Hands out service pointers whose deleter carries the reference they came from, so that the
 * reference can be read back from the pointer alone.
 */
#include "cppmicroservices/ServiceObjects.h"

#include <stdexcept>

#include "cppmicroservices/detail/CoreState.h"

namespace cppmicroservices {
namespace {

// Deleter of a handed-out service pointer: keeps the service alive and remembers its reference.
struct ServiceHolder {
  ServiceReferenceBase reference;
  std::shared_ptr<void> service;
  // The deleter lives on in the control block while weak pointers remain, so the service is
  // released here explicitly.
  void operator()(void*) { service.reset(); }
};

}  // namespace

ServiceObjectsBase::ServiceObjectsBase(BundleContext context, ServiceReferenceBase reference)
    : m_context(std::move(context)), m_reference(std::move(reference)) {}

std::shared_ptr<void> ServiceObjectsBase::GetService() const {
  if (!m_context) {
    throw IllegalStateException(detail::kContextNoLongerValid);
  }
  const std::shared_ptr<void>& service = m_reference.record().service;
  // This pointer has its own control block; the holder's copy of the shared pointer is what keeps
  // the object alive.
  return std::shared_ptr<void>(service.get(), ServiceHolder{m_reference, service});
}

ServiceReferenceBase ServiceReferenceFromService(const std::shared_ptr<void>& service) {
  // The deleter is found by its exact type, also through a cast pointer, which shares the control
  // block.
  if (const ServiceHolder* holder = std::get_deleter<ServiceHolder>(service)) {
    return holder->reference;
  }
  throw std::invalid_argument("The object was not obtained from the service framework");
}

}  // namespace cppmicroservices
