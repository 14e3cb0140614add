#pragma once

#include "qvcppmicroservices/qvcppmicroservices_export.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cppmicroservices/Bundle.h"
#include "cppmicroservices/Framework.h"
#include "qvfoundation_filesystem/basic_path.h"

/// The product's layer over the service framework that runs inside the installer's process.
///
/// Bundles are found by folder: a folder holds the bundle `<name>` when it contains a regular file
/// `<name>.bundle`, and the bundle's code is the activator registered in this process under that
/// name (`BundleRegistration`).
namespace foundation::cppmicroservices {

/// The process's framework, created on first use; empty only while a test says so (`ScopedFramework`).
QVCPPMICROSERVICES_EXPORT std::shared_ptr<::cppmicroservices::Framework> getFramework();

/// Installs and starts, in name order, every bundle that `bundleFolder` holds, so that their services
/// are registered when it returns; a bundle already started is not started again. Throws
/// `std::runtime_error` when the folder does not exist, when no activator is registered for one of
/// its bundles or when there is no framework; an activator's exception propagates.
QVCPPMICROSERVICES_EXPORT std::vector<::cppmicroservices::Bundle> installAndStart(fl::filesystem::upath bundleFolder);

/// Makes `activator` the code of the bundle `symbolicName` while the object lives; a name can be
/// registered only once at a time (`std::logic_error`).
class QVCPPMICROSERVICES_EXPORT BundleRegistration {
 public:
  BundleRegistration(std::string symbolicName, ::cppmicroservices::BundleActivator activator);
  ~BundleRegistration();
  BundleRegistration(const BundleRegistration&) = delete;
  BundleRegistration& operator=(const BundleRegistration&) = delete;

 private:
  std::string m_symbolicName;
};

/// Makes `getFramework` answer `framework` (a fresh one by default, or an empty handle) while the
/// object lives (for tests).
class QVCPPMICROSERVICES_EXPORT ScopedFramework {
 public:
  explicit ScopedFramework(
      std::shared_ptr<::cppmicroservices::Framework> framework = std::make_shared<::cppmicroservices::Framework>());
  ~ScopedFramework();
  ScopedFramework(const ScopedFramework&) = delete;
  ScopedFramework& operator=(const ScopedFramework&) = delete;

 private:
  std::shared_ptr<::cppmicroservices::Framework> m_previous;
};

namespace detail {

/// The trace hook: `line` builds the text when a trace is wanted; it may be called later or never.
/// Lines are dropped unless a `ScopedTraceCapture` is active.
QVCPPMICROSERVICES_EXPORT void logMessage(std::function<std::string()> line);

/// The assertion hook: evaluates `condition` before it returns and reports `message` when it is
/// false (to standard error, or to the active `ScopedAssertCapture`); it never stops the caller.
QVCPPMICROSERVICES_EXPORT void assertOnFalse(std::function<bool()> condition, std::string message);

/// Collects the trace hook's line functions while it exists; `lines` calls them only when asked.
/// `onLine`, when given, runs each time a line is handed over, after the hook has kept it (a test
/// can act at that moment). Captures may not overlap.
class QVCPPMICROSERVICES_EXPORT ScopedTraceCapture {
 public:
  explicit ScopedTraceCapture(std::function<void()> onLine = {});
  ~ScopedTraceCapture();
  ScopedTraceCapture(const ScopedTraceCapture&) = delete;
  ScopedTraceCapture& operator=(const ScopedTraceCapture&) = delete;

  /// The text of every line handed to the hook so far, in order.
  std::vector<std::string> lines() const;
};

/// One call of the assertion hook.
struct QVCPPMICROSERVICES_EXPORT AssertCall {
  bool held;
  std::string message;
  friend bool operator==(const AssertCall&, const AssertCall&) = default;
};

/// Records every call of the assertion hook while it exists; captures may not overlap.
class QVCPPMICROSERVICES_EXPORT ScopedAssertCapture {
 public:
  ScopedAssertCapture();
  ~ScopedAssertCapture();
  ScopedAssertCapture(const ScopedAssertCapture&) = delete;
  ScopedAssertCapture& operator=(const ScopedAssertCapture&) = delete;

  /// The calls so far, in order.
  std::vector<AssertCall> calls() const;
};

}  // namespace detail
}  // namespace foundation::cppmicroservices
