#pragma once

#include <clang/AST/Type.h>

namespace fnatlas {

/// True when the type (through typedefs and aliases, not through references or pointers) is a specialization
/// of boost::intrusive_ptr.
bool isIntrusivePtrType(clang::QualType type);

}  // namespace fnatlas
