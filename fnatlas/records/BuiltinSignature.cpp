/*
 * Stores the facts gathered about one signature; each setter engages its optional, so a value set
 * to false or to an empty list stays distinct from one never set.
 */
#include "fnatlas/records/BuiltinSignature.h"

namespace fnatlas {

BuiltinSignature::BuiltinSignature(qv_libtooling::SourceLocation location) : location(std::move(location)) {}

BuiltinSignature::~BuiltinSignature() = default;

void BuiltinSignature::setArgs(std::vector<std::string> types) { args = std::move(types); }
void BuiltinSignature::setReturnTypes(std::vector<std::string> types) { returnTypes = std::move(types); }
void BuiltinSignature::setFcnImpl(std::string name) { fcnimpl = std::move(name); }
void BuiltinSignature::setFwdDeclaration(std::string text) { fwdDeclaration = std::move(text); }
void BuiltinSignature::setMayCallKORVEN(bool value) { mayCallKORVEN = value; }
void BuiltinSignature::setMayHaveSideEffects(bool value) { mayHaveSideEffects = value; }
void BuiltinSignature::setMayRaiseWarnings(bool value) { mayRaiseWarnings = value; }
void BuiltinSignature::setMayThrowErrors(bool value) { mayThrowErrors = value; }

// Here the difference between an absent and an empty list is dropped: both give "void". For
// {"double", "int"} the result is "double".
std::string BuiltinSignature::getReturnType() const {
  if (!returnTypes || returnTypes->empty()) {
    return "void";
  }
  return returnTypes->front();
}

// Two signatures with equal declaration text count as equal, even if their argument types differ.
bool operator<(const BuiltinSignature& a, const BuiltinSignature& b) { return a.fwdDeclaration < b.fwdDeclaration; }

}  // namespace fnatlas
