#pragma once

#include "cppmicroservices/cppmicroservices_export.h"

#include <functional>
#include <memory>
#include <string>

namespace cppmicroservices {
namespace detail {
struct BundleRecord;
struct CoreState;
}  // namespace detail

class BundleContext;

/// What a bundle does when it starts: typically registers its services in the context.
using BundleActivator = std::function<void(BundleContext)>;

/// One bundle installed in a framework.
class CPPMICROSERVICES_EXPORT Bundle {
 public:
  /// A handle to no bundle.
  Bundle() = default;

  /// True when the handle names a bundle.
  explicit operator bool() const noexcept { return m_record != nullptr; }
  /// The framework's id of the bundle, counting from 1.
  long GetBundleId() const;
  /// The bundle's name.
  std::string GetSymbolicName() const;
  /// Where the bundle was installed from.
  std::string GetLocation() const;
  /// True once the bundle has started.
  bool IsActive() const;

  /// Runs the bundle's activator unless the bundle is already active; an exception of the
  /// activator leaves the bundle inactive and propagates. Throws `std::runtime_error` when the
  /// framework has stopped.
  void Start();

 private:
  friend class BundleContext;
  Bundle(std::shared_ptr<detail::CoreState> core, std::shared_ptr<detail::BundleRecord> record);

  std::shared_ptr<detail::CoreState> m_core;
  std::shared_ptr<detail::BundleRecord> m_record;
};

}  // namespace cppmicroservices
