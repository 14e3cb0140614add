/*
 * Implements a bundle handle that shares ownership of the framework state and of one bundle
 * record, so copies of a handle see the same active flag. Starting marks the record under the
 * state's mutex, runs the activator with the mutex released, and locks again only to undo the mark
 * after an exception.
 */
#include "cppmicroservices/Bundle.h"

#include <stdexcept>

#include "cppmicroservices/BundleContext.h"
#include "cppmicroservices/detail/CoreState.h"

namespace cppmicroservices {

Bundle::Bundle(std::shared_ptr<detail::CoreState> core, std::shared_ptr<detail::BundleRecord> record)
    : m_core(std::move(core)), m_record(std::move(record)) {}

long Bundle::GetBundleId() const { return m_record->id; }
std::string Bundle::GetSymbolicName() const { return m_record->symbolicName; }
std::string Bundle::GetLocation() const { return m_record->location; }

bool Bundle::IsActive() const {
  const std::lock_guard<std::mutex> lock(m_core->mutex);
  return m_record->active;
}

void Bundle::Start() {
  {
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    if (!m_core->valid) {
      throw std::runtime_error(detail::kContextNoLongerValid);
    }
    if (m_record->active) {
      return;
    }
    // Marked first so that an activator that starts its own bundle does not recurse.
    m_record->active = true;
  }
  try {
    // Must run unlocked: the activator's calls on its context lock this same non-recursive mutex.
    if (m_record->activator) {
      m_record->activator(BundleContext(m_core));
    }
  } catch (...) {
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    m_record->active = false;
    throw;
  }
}

}  // namespace cppmicroservices
