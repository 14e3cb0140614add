#pragma once

#include "calltrace/calltrace_export.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

namespace qk::tracer {

/// Switch values of a tracer's state.
inline constexpr int state_off = 0;
inline constexpr int state_on = 1;
inline constexpr int state_inherit = 2;

/// Line-prefix formats of a tracer.
inline constexpr int format_inherited = 0;
inline constexpr int format_terse = 1;
inline constexpr int format_normal = 2;
inline constexpr int format_file = 3;
inline constexpr int format_file_and_line = 4;

/// Verbosity value that makes a tracer follow its parent (only the low 32 bits set).
inline constexpr std::uint64_t verbosity_inherit = 4294967295u;

/// One named trace channel: a stream buffer that forwards every character to a shared output stream and
/// writes a line prefix before the first character of each line. Tracers form a tree by their
/// "::"-separated names; switch, format and verbosity left at "inherit" follow the nearest ancestor.
///
/// Writing, configuring and redirecting a tracer take no lock: configure tracers before other threads
/// use them.
class CALLTRACE_EXPORT tracer : public std::streambuf {
 public:
  /// A tracer below `parent` (null for a root) named `name`, writing to `out`; registers itself nowhere.
  tracer(tracer* parent, const std::string& name, std::ostream& out);
  tracer(const tracer&) = delete;
  tracer& operator=(const tracer&) = delete;
  ~tracer() override;

  /// The stream that clients write trace text to.
  std::ostream& stream() { return stream_; }

  /// The parent tracer, null for a root.
  tracer* parent() const { return parent_; }

  /// The last component of the full name.
  const std::string& name() const { return name_; }

  /// The parent's full name, "::" and the name; a root's full name is its name.
  std::string fullname() const;

  /// The name written in line prefixes: the names below the tracer named "all", joined by "::".
  /// A tracer without an ancestor named "all" uses its full name.
  std::string prefix_name() const;

  /// Points the tracer at another output stream (not owned).
  void set_out(std::ostream& out) { out_ = &out; }

  /// The first state that is not inherit, walking toward the root; a root left at inherit counts as on.
  bool is_on() const;

  /// The first format that is not inherited, walking toward the root; inherited when all are.
  int effective_format() const;

  /// The first verbosity that is not verbosity_inherit, walking toward the root; else the root's value.
  std::uint64_t effective_verbosity() const;

  /// Flushes the output stream, then writes the line prefix of the effective format; returns the output.
  std::ostream& dump_prefix() const;

  /// Writes "<full name>:\n         on|off, fmt = <format>, verbosity = <level>" without a final line end.
  virtual std::ostream& dump(std::ostream& os) const;

 protected:
  int_type overflow(int_type ch) override;

 private:
  tracer* parent_;
  std::string name_;
  std::ostream* out_;
  std::ostream stream_;
  bool at_line_start_ = true;

 public:
  /// Source file of the line being written; set by the client before it writes the line.
  std::string file;
  /// Source line of the line being written; set by the client before it writes the line.
  std::size_t line = 0;
  /// state_off, state_on or state_inherit.
  int state;
  /// One of the format_ values.
  int format;
  /// Verbosity level, or verbosity_inherit.
  std::uint64_t verbosity;
};

}  // namespace qk::tracer
