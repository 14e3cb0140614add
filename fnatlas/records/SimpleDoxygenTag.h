#pragma once

#include <string>

#include <boost/operators.hpp>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// One occurrence of a default-only doxygen tag: its name and where it stands.
struct SimpleDoxygenTag : boost::less_than_comparable<SimpleDoxygenTag>,
                          boost::equivalent<SimpleDoxygenTag>,
                          boost::equality_comparable<SimpleDoxygenTag> {
  std::string name;
  qv_libtooling::SourceLocation location;

  /// By location when file or line differ, else by name; columns are not looked at.
  friend bool operator<(const SimpleDoxygenTag& a, const SimpleDoxygenTag& b);
};

}  // namespace fnatlas
