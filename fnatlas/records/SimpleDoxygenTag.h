#pragma once

#include <string>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// One occurrence of a default-only doxygen tag: its name and where it stands.
struct SimpleDoxygenTag {
  std::string name;
  qv_libtooling::SourceLocation location;

  /// By location when file or line differ, else by name; columns are not looked at.
  friend bool operator<(const SimpleDoxygenTag& a, const SimpleDoxygenTag& b);
  /// Neither orders before the other.
  friend bool operator==(const SimpleDoxygenTag& a, const SimpleDoxygenTag& b) { return !(a < b) && !(b < a); }
};

}  // namespace fnatlas
