#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <memory>

#include "cppmicroservices/BundleContext.h"

namespace cppmicroservices {
namespace detail {
struct CoreState;
}  // namespace detail

/// One running service framework; copies are handles to the same framework.
class CPPMICROSERVICES_EXPORT Framework {
 public:
  /// A fresh running framework without bundles or services.
  Framework();

  /// The framework's own context, in which services are registered and looked up.
  BundleContext GetBundleContext() const;
  /// Stops the framework: every context of it becomes invalid.
  void Stop();

 private:
  std::shared_ptr<detail::CoreState> m_core;
};

}  // namespace cppmicroservices
