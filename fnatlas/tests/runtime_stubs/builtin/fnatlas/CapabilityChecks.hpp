/*
 * Turns a compile-time list of capabilities into a type whose get() hands out an int vector.
 */
#pragma once

#include <vector>

#include "capabilities/Capability.hpp"

namespace CalderWyn::builtin::fnatlas {

template <::capabilities::Capability... required>
struct CapabilityChecks {
  static const std::vector<int>& get();
};

}  // namespace CalderWyn::builtin::fnatlas
