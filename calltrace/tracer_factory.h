#pragma once

#include "calltrace/calltrace_export.h"
#include "calltrace/tracer.h"

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvfoundation_filesystem/fstream.h"

namespace qk::tracer {

/// Registry of a process's tracers: creates each tracer with its ancestors and owns it, remembers the
/// tracer names each component registered, points all tracers at standard error or a trace file and
/// configures them from options.
///
/// Only creation and registration lock (the recursive mutex of the process-wide factory). Lookup,
/// configuration (`parse` and its notifiers), redirection (`set_os`, `set_output_file`,
/// `unset_output_file`), `dump` and every write through a tracer are unguarded: configure and redirect
/// before other threads trace.
class CALLTRACE_EXPORT tracer_factory {
 public:
  /// Tracers by full name; the factory owns and deletes every tracer in it.
  using tracer_map = std::map<std::string, tracer*>;

  /// An empty factory whose tracers write to `os`.
  explicit tracer_factory(std::ostream& os);
  tracer_factory(const tracer_factory&) = delete;
  tracer_factory& operator=(const tracer_factory&) = delete;
  /// Deletes every tracer in ascending order of full name, then closes the trace file.
  virtual ~tracer_factory();

  /// The process-wide factory, built on first use on std::cerr and destroyed at process exit.
  static tracer_factory& get_tracer_factory();

  /// This factory's recursive mutex.
  std::recursive_mutex& get_mutex() { return mutex_; }

  /// The owned tracers by full name; a tracer put into it is owned by the factory from then on.
  tracer_map& getTracerMap() { return tracers_; }

  /// The parts before and after the last "::"; without "::" the first part is empty.
  std::pair<std::string, std::string> get_names(const std::string& name) const;

  /// "qk::trace::all" for "all", else "qk::trace::all::" followed by the name.
  std::string qualify_module_name(const std::string& name) const;

  /// The tracer of that full name, or null.
  tracer* lookup(const std::string& fullName) const;

  /// The tracer of that full name, created with its missing ancestors; null for an empty name.
  tracer* createTracer(const std::string& fullName);

  /// Records that the component uses the tracer name; creates no tracer.
  void registerTracer(const std::string& tracerName, const std::string& componentName);

  /// registerTracer and createTracer under one hold of the lock.
  tracer* createAndRegisterTracer(const std::string& tracerName, const std::string& componentName);

  /// The tracer names the component registered, in ascending order; empty for an unknown component.
  std::set<std::string> getComponentWiseTracers(const std::string& componentName) const;

  /// Points every tracer, and the tracers created later, at `os` (not owned).
  void set_os(std::ostream* os);

  /// Truncates and opens the trace file, closes the previous one and points every tracer at it.
  /// A file that cannot be opened throws std::runtime_error and leaves the current output in place.
  void set_output_file(const fl::filesystem::upath& path);

  /// Closes the trace file, if any, and points every tracer back at std::cerr.
  void unset_output_file();

  /// Per component in ascending order "Component Name <component>", then "<tracer> = <1|0>" for each
  /// registered tracer that exists (whether it is effectively on), then one empty line.
  virtual std::ostream& dump(std::ostream& os) const;

  /// Configures existing tracers from the environment variable `envName` (its words first) and the
  /// command line: -t/--trace, -q/--quiet, -l/--trace-verbosity, -f/--trace-format,
  /// -o/--trace-file-out. Does nothing when the variable is not set. Throws the option library's errors
  /// and std::runtime_error for an unknown tracer or format; settings made before the error stay.
  void parse(int argc, char** argv, const char* envName, const std::string& componentName);

  /// Switches the named tracers (relative to "qk::trace::all") on or off.
  void enable_notifier(const std::vector<std::string>& names, const std::string& componentName, bool enable);

  /// Applies "name", or "name=level", verbosity values; a nonzero level also switches the tracer on.
  void verbosity_notifier(const std::vector<std::string>& values, const std::string& componentName);

  /// Applies "name" (format normal), or "name=format", values and switches each tracer on.
  void format_notifier(const std::vector<std::string>& values, const std::string& componentName);

 private:
  std::map<std::string, std::set<std::string>> components_;
  tracer_map tracers_;
  std::unique_ptr<fl::filesystem::basic_ofstream<char>> trace_file_;
  std::ostream* current_stream_;
  std::recursive_mutex mutex_;
};

}  // namespace qk::tracer
