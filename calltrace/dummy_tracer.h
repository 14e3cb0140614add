#pragma once

#include "calltrace/calltrace_export.h"

#include <ostream>

namespace qk::tracer {

/// Stand-in for a tracer where none is wanted: its stream is the standard log stream.
class CALLTRACE_EXPORT dummy_tracer {
 public:
  /// The standard log stream std::clog.
  std::ostream& stream() const;

  /// The library's one instance.
  static dummy_tracer the_dummy;
};

}  // namespace qk::tracer
