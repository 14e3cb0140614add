/*
 * Creates the core state that contexts share; stopping clears only its valid flag, under the
 * mutex, and keeps the registered services.
 */
#include "cppmicroservices/Framework.h"

#include "cppmicroservices/detail/CoreState.h"

namespace cppmicroservices {

Framework::Framework() : m_core(std::make_shared<detail::CoreState>()) {}

BundleContext Framework::GetBundleContext() const { return BundleContext(m_core); }

void Framework::Stop() {
  const std::lock_guard<std::mutex> lock(m_core->mutex);
  m_core->valid = false;
}

}  // namespace cppmicroservices
