#pragma once

#include "qv_libtooling/IsDerivedFrom.h"

namespace clang {
class QualType;
}  // namespace clang

namespace fnatlas {

struct BuiltinCheckContext;

/// For every parameter type and the return type of the builtin: collectClassOfType with a handler that takes an
/// incomplete class for one that is not an object class.
void collectSignatureClasses(const BuiltinCheckContext& context);

/// For boost::intrusive_ptr<C> with a known header of C: adds the header to the additional includes and, when C
/// derives from CalderWyn::ozk::OzkObject, C's mangled name to the object classes used.
void collectClassOfType(clang::QualType type, const BuiltinCheckContext& context,
                        const qv_libtooling::IncompleteClassHandler& onIncompleteClass);

}  // namespace fnatlas
