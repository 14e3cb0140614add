#include <mutex>

#include "qvcppmicroservices/cppmicroservices.h"

namespace foundation::cppmicroservices {
namespace {

std::mutex g_mutex;
bool g_created = false;
std::shared_ptr<::cppmicroservices::Framework> g_framework;

// Creates the process's framework on first use; the caller holds `g_mutex`.
void createOnce() {
  if (!g_created) {
    g_framework = std::make_shared<::cppmicroservices::Framework>();
    g_created = true;
  }
}

// Swaps in `framework` and returns the one in place before.
std::shared_ptr<::cppmicroservices::Framework> exchangeFramework(
    std::shared_ptr<::cppmicroservices::Framework> framework) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  createOnce();
  g_framework.swap(framework);
  return framework;
}

}  // namespace

std::shared_ptr<::cppmicroservices::Framework> getFramework() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  createOnce();
  return g_framework;
}

ScopedFramework::ScopedFramework(std::shared_ptr<::cppmicroservices::Framework> framework)
    : m_previous(exchangeFramework(std::move(framework))) {}

ScopedFramework::~ScopedFramework() { exchangeFramework(std::move(m_previous)); }

}  // namespace foundation::cppmicroservices
