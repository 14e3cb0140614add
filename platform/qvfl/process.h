#pragma once

#include "qvfl/qvfl_export.h"

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

/// Child processes of the foundation library.
namespace foundation::core::process {

/// The child keeps the parent's stream.
struct inherit_from_parent {};
/// The stream goes to a file, which is truncated first.
struct QVFL_EXPORT overwrite_file {
  std::string path;
};
/// The stream is appended to a file.
struct QVFL_EXPORT append_to_file {
  std::string path;
};
/// The stream is thrown away.
struct discard {};
/// Standard error goes where standard output goes.
struct merge_with_stdout {};

/// Where the child's standard output goes.
using output_redirection = std::variant<inherit_from_parent, overwrite_file, append_to_file, discard>;
/// Where the child's standard error goes.
using error_redirection = std::variant<inherit_from_parent, overwrite_file, append_to_file, discard, merge_with_stdout>;

/// Settings of a child process; by default it inherits the streams and is waited for.
class QVFL_EXPORT context {
 public:
  /// Sets where standard output goes.
  context& std_out(output_redirection target);
  /// Sets where standard error goes.
  context& std_err(error_redirection target);
  /// With true the child starts in a session of its own, apart from the parent's terminal.
  context& detached_process(bool detached);
  /// Asks for no console window; there is none to create on this platform.
  context& create_no_window(bool noWindow);

  const output_redirection& std_out() const noexcept { return m_stdOut; }
  const error_redirection& std_err() const noexcept { return m_stdErr; }
  bool detached_process() const noexcept { return m_detached; }

 private:
  output_redirection m_stdOut;
  error_redirection m_stdErr;
  bool m_detached = false;
};

/// The program (an 8-bit path, run as given, not searched in PATH) and its arguments.
struct QVFL_EXPORT command {
  std::string program;
  std::vector<std::string> arguments;
};

/// The child could not be started.
class QVFL_EXPORT process_init_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A started child process. The child inherits no open file descriptor of the parent besides its standard streams.
///
/// Destroying a process that was neither waited for nor detached detaches it: it runs on and is
/// reaped when it ends.
class QVFL_EXPORT process {
 public:
  /// Starts the child; throws `process_init_error` when it cannot be started.
  process(const command& cmd, const context& ctx);
  ~process();
  process(const process&) = delete;
  process& operator=(const process&) = delete;

  /// Waits for the child to end and returns its exit status (128 + signal number when a signal ended it).
  int exit_status();

  /// Lets the child run on by itself.
  void detach();

 private:
  pid_t m_pid = -1;
  bool m_done = false;
  int m_status = 0;
};

}  // namespace foundation::core::process
