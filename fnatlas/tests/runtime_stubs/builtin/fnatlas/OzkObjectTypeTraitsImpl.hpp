/*
 * An empty template that carries its facts purely as arguments, the name as a function pointer.
 */
#pragma once

#include <cstdint>

namespace CalderWyn::builtin::fnatlas {
template <typename OzkObject, std::uint64_t variantId, bool indexedAssignmentReturnsOzkObject,
          const char* (*korvenName)()>
struct OzkObjectTypeTraitsImpl {};
}  // namespace CalderWyn::builtin::fnatlas
