/*
 * Installs and finds bundles and services in the state that the copies of a context share. Each
 * operation first goes through one helper that checks the framework is still valid and hands back
 * the held lock, so check and work form a single step. Results are handles that share ownership of
 * the records, so they stay usable after the lock is released.
 */
#include "cppmicroservices/BundleContext.h"

#include <algorithm>
#include <stdexcept>

#include "cppmicroservices/LDAPFilter.h"
#include "cppmicroservices/detail/CoreState.h"

namespace cppmicroservices {
namespace {

// Locks the framework's state and fails when it has stopped.
std::unique_lock<std::mutex> lockValid(const std::shared_ptr<detail::CoreState>& core) {
  // A default-constructed context has no state, and so no mutex to lock; it fails with the same
  // message as a stopped framework.
  if (!core) {
    throw std::runtime_error(detail::kContextNoLongerValid);
  }
  std::unique_lock<std::mutex> lock(core->mutex);
  if (!core->valid) {
    throw std::runtime_error(detail::kContextNoLongerValid);
  }
  // Ownership of the lock moves to the caller, which must keep it in a named variable to stay
  // protected until its scope ends.
  return lock;
}

}  // namespace

BundleContext::operator bool() const {
  if (!m_core) {
    return false;
  }
  const std::lock_guard<std::mutex> lock(m_core->mutex);
  return m_core->valid;
}

std::vector<ServiceReferenceBase> BundleContext::GetServiceReferences(const std::string& interfaceId,
                                                                      const std::string& filter) {
  // Parsed before locking, so a malformed filter throws without touching the shared state, even if
  // the framework has stopped.
  const LDAPFilter condition = filter.empty() ? LDAPFilter() : LDAPFilter(filter);
  const std::unique_lock<std::mutex> lock = lockValid(m_core);
  std::vector<ServiceReferenceBase> references;
  for (const std::shared_ptr<const detail::ServiceRecord>& record : m_core->services) {
    ServiceReferenceBase reference(record);
    if (record->interfaceId == interfaceId && condition.Match(reference)) {
      references.push_back(std::move(reference));
    }
  }
  return references;
}

ServiceReferenceBase BundleContext::RegisterService(const std::string& interfaceId, std::shared_ptr<void> service,
                                                    ServiceProperties properties) {
  if (!service) {
    throw ServiceException("Can not register an empty service object");
  }
  const std::unique_lock<std::mutex> lock = lockValid(m_core);
  // Replaces any id the caller put in the properties; with a last id of 4, this service gets 5.
  properties[Constants::SERVICE_ID] = ++m_core->lastServiceId;
  auto record = std::make_shared<const detail::ServiceRecord>(
      detail::ServiceRecord{interfaceId, std::move(service), std::move(properties)});
  m_core->services.push_back(record);
  return ServiceReferenceBase(std::move(record));
}

Bundle BundleContext::InstallBundle(const std::string& symbolicName, const std::string& location,
                                    BundleActivator activator) {
  const std::unique_lock<std::mutex> lock = lockValid(m_core);
  // The location alone identifies a bundle: on a repeat install the new name and activator are
  // ignored and no id is used up.
  const auto installed = std::find_if(m_core->bundles.begin(), m_core->bundles.end(),
                                      [&location](const auto& bundle) { return bundle->location == location; });
  if (installed != m_core->bundles.end()) {
    return Bundle(m_core, *installed);
  }
  auto record = std::make_shared<detail::BundleRecord>(
      detail::BundleRecord{++m_core->lastBundleId, symbolicName, location, std::move(activator), false});
  m_core->bundles.push_back(record);
  return Bundle(m_core, std::move(record));
}

std::vector<Bundle> BundleContext::GetBundles() const {
  const std::unique_lock<std::mutex> lock = lockValid(m_core);
  std::vector<Bundle> bundles;
  for (const std::shared_ptr<detail::BundleRecord>& record : m_core->bundles) {
    bundles.push_back(Bundle(m_core, record));
  }
  return bundles;
}

}  // namespace cppmicroservices
