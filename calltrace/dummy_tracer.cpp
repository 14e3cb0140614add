/*
 * Sends the shared dummy's text straight to std::clog, without line prefixes.
 */
#include "calltrace/dummy_tracer.h"

#include <iostream>

namespace qk::tracer {

dummy_tracer dummy_tracer::the_dummy;

std::ostream& dummy_tracer::stream() const { return std::clog; }

}  // namespace qk::tracer
