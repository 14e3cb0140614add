/*
 * Renders a function that implements one indexing operation, both as JSON and as generated C++
 * text. The two generated pieces build on getFunctionPointerType: the signature check puts the
 * type into a static_assert, the wrapper entry into a template argument. Two switches choose the
 * predicate and wrapper names for the operation. Absent text fields and argument lists come out
 * empty, while an unset may-flag is left out of the JSON.
 */
#include "fnatlas/records/OzkIndexingFunctionInfo.h"

#include <ostream>
#include <string_view>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/JsonHelpers.h"

namespace fnatlas {
namespace {

using namespace ozkIndexing;

// The leading "::" makes the generated names resolve from the global scope, whatever namespace
// they are written in.
constexpr std::string_view kFnatlasNamespace = "::CalderWyn::builtin::fnatlas::";

/// The predicate that checks the default signature of `operation`; empty for the operations without one.
std::string_view defaultSignaturePredicate(OzkIndexingOperation operation) {
  // ParenReference, ParenReferenceForAssignment, ParenAssign and BraceReferenceForAssignment reach
  // the default. Its empty view makes writeDefaultSignatureCheck skip the static_assert.
  switch (operation) {
    case ParenDelete:
    case ParenDeleteQuote:
      return "isDefaultParenDeleteSig";
    case BraceReference:
      return "isDefaultBraceReferenceSig";
    case BraceAssign:
    case BraceAssignList:
      return "isDefaultBraceAssignSig";
    case CountBrace:
      return "isDefaultCountBraceSig";
    case FromParenAssignment:
      return "isDefaultFromParenAssignmentSig";
    default:
      return {};
  }
}

// BraceAssignList would reach the default too, but writeWrapperReference returns before asking for
// its name.
std::string_view wrapperName(OzkIndexingOperation operation) {
  switch (operation) {
    case ParenAssign:
      return "wrapParenAssign";
    case ParenDelete:
    case ParenDeleteQuote:
      return "wrapParenDelete";
    case BraceReference:
      return "wrapBraceReference";
    case BraceAssign:
      return "wrapBraceAssign";
    case CountBrace:
      return "wrapCountBrace";
    case FromParenAssignment:
      return "wrapFromParenAssignment";
    default:
      return "wrapParenReference";
  }
}

}  // namespace

OzkIndexingFunctionInfo::OzkIndexingFunctionInfo(qv_libtooling::SourceLocation location)
    : BuiltinSignature(std::move(location)) {}

Json::Value OzkIndexingFunctionInfo::toJson() const {
  Json::Value json(Json::objectValue);
  json["forwardDeclaration"] = fwdDeclaration.value_or("");
  json["returnType"] = getReturnType();
  Json::Value types(Json::arrayValue);
  // An absent argument list gives the same empty array as a function without arguments.
  for (const std::string& type : args.value_or(std::vector<std::string>{})) {
    types.append(type);
  }
  json["args"] = types;
  json["fullyQualifiedName"] = fcnimpl.value_or("");
  json["file"] = location.file;
  json["line"] = Json::UInt64(location.line);
  addOptionalToJson(json, "mayCallKORVEN", mayCallKORVEN);
  addOptionalToJson(json, "mayHaveSideEffects", mayHaveSideEffects);
  addOptionalToJson(json, "mayRaiseWarnings", mayRaiseWarnings);
  addOptionalToJson(json, "mayThrowErrors", mayThrowErrors);
  return json;
}

std::string OzkIndexingFunctionInfo::getFunctionPointerType() const {
  // An implementation not known to be free of exceptions is taken to throw.
  const bool mayThrow = mayThrowErrors.value_or(true);
  // With return type int, one argument double and mayThrowErrors unset, this gives "int(*)(double)
  // noexcept(false)". The isNoexcept member plays no part here.
  return getReturnType() + "(*)(" + joinStrings(args.value_or(std::vector<std::string>{}), ",") + ") noexcept(" +
         (mayThrow ? "false" : "true") + ")";
}

void OzkIndexingFunctionInfo::writeDefaultSignatureCheck(std::ostream& out, const Options& options,
                                                         const std::string& classTypeName,
                                                         OzkIndexingOperation operation) const {
  // Expects the output to be inside the implementation namespace. It is closed so that the forward
  // declaration lands outside it, and reopened at the end for the text that follows.
  out << "\n} /* namespace " << options.implNamespace << " */\n";
  out << fwdDeclaration.value_or("") << "\n";
  if (const std::string_view predicate = defaultSignaturePredicate(operation); !predicate.empty()) {
    // The assertion is written outside the implementation namespace too, so `classTypeName` must
    // be spelled to resolve from there.
    out << "static_assert(" << kFnatlasNamespace << predicate << "<" << getFunctionPointerType() << ", "
        << classTypeName << ">(), \"ERROR MESSAGE\");\n\n";
  }
  out << "\nnamespace " << options.implNamespace << " {\n";
}

void OzkIndexingFunctionInfo::writeWrapperReference(std::ostream& out, const std::string& /*classTypeName*/,
                                                    OzkIndexingOperation operation) const {
  if (operation == BraceAssignList) {
    return;
  }
  std::string name = fcnimpl.value_or("");
  // "a::f" becomes "::a::f", so an enclosing namespace of the generated code cannot capture the
  // name; "::a::f" stays as it is.
  if (!name.starts_with("::")) {
    name.insert(0, "::");
  }
  // The FromParenAssignment entry gets no trailing comma, so it has to be the last one written to
  // the table. OzkObjectVariant is literal text that the generated code must give a meaning.
  out << std::string(12, ' ') << "&" << kFnatlasNamespace << wrapperName(operation) << "<" << getFunctionPointerType()
      << ", " << name << ", OzkObjectVariant>" << (operation == FromParenAssignment ? "\n" : ",\n");
}

}  // namespace fnatlas
