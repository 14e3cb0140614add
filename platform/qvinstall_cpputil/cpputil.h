#pragma once

#include "qvinstall_cpputil/qvinstall_cpputil_export.h"

#include <stdexcept>
#include <string>
#include <vector>

/// The installer's utility library: the base installer exception, the interrupt flag and the log.
namespace install::cpputil {

/// Base of all installer exceptions: error code (decimal text or empty), primary message,
/// secondary message and location, all UTF-8.
///
/// `what()` is the primary message, followed by ": " and the secondary message when there is one.
class QVINSTALL_CPPUTIL_EXPORT InstallerException : public std::runtime_error {
 public:
  /// One text: it becomes the primary message and `what()`; the other texts are empty.
  explicit InstallerException(std::string message);
  /// All four texts, kept exactly as given.
  InstallerException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                     std::string location);
  ~InstallerException() override {}

  /// The error code as given at construction.
  std::string getErrorCode() const { return m_errorCode; }
  /// The primary message as given at construction.
  std::string getPrimaryErrorMessage() const { return m_primaryErrorMessage; }
  /// The secondary message as given at construction.
  std::string getSecondaryErrorMessage() const { return m_secondaryErrorMessage; }
  /// The location as given at construction.
  std::string getLocation() const { return m_location; }

 private:
  std::string m_errorCode;
  std::string m_primaryErrorMessage;
  std::string m_secondaryErrorMessage;
  std::string m_location;
};

/// The process-wide flag that asks a running installation to stop; safe on any thread.
namespace interrupt {

/// True once the installation has been asked to stop.
QVINSTALL_CPPUTIL_EXPORT bool is_set();
/// Asks the installation to stop.
QVINSTALL_CPPUTIL_EXPORT void set();
/// Clears the flag (for tests and for a new installation run).
QVINSTALL_CPPUTIL_EXPORT void clear();

}  // namespace interrupt

/// The installer's log: one UTF-16 line per call, appended as UTF-8 to the file named by the
/// setting KORVEN_INSTALLER_LOG (nothing is written to a file when it is unset or empty).
namespace logger {

/// Appends one line; the message carries no line end of its own. Thread-safe.
QVINSTALL_CPPUTIL_EXPORT void append_message(const std::u16string& message);

/// Collects every line appended while it exists (for tests); captures may not overlap.
class QVINSTALL_CPPUTIL_EXPORT ScopedCapture {
 public:
  ScopedCapture();
  ~ScopedCapture();
  ScopedCapture(const ScopedCapture&) = delete;
  ScopedCapture& operator=(const ScopedCapture&) = delete;

  /// The lines appended so far, in order.
  std::vector<std::u16string> messages() const;
};

}  // namespace logger
}  // namespace install::cpputil
