/*
 * Decides whether a function is recorded as possibly calling KORVEN. The qvDoesNotCallKORVEN tag
 * alone sets the flag; the search through the function's calls, made against the entry point
 * patterns, serves to warn when the tag contradicts what was found.
 */
#include "fnatlas/tags/ProductCallCheck.h"

#include <clang/AST/Decl.h>

#include <iostream>
#include <string>

#include "fnatlas/records/BuiltinSignature.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/tags/detail/OptionalTag.h"
#include "fnatlas/types/CallGraphSearch.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {

const std::vector<std::regex>& productCallPatterns() {
  static const std::vector<std::regex> patterns{
      std::regex("^inCall.*$"),
      std::regex("^inEval.*$"),
      std::regex("^IInterpreter::.*$"),
  };
  return patterns;
}

void checkProductCalls(const VariantCheckContext& context) {
  const int result = callsFunctionMatching(context.function, productCallPatterns());
  const DoxygenTagEntry* tag = detail::readOptionalTag(*context.function, context.tags, "qvDoesNotCallKORVEN",
                                                       ValidateString(BooleanTagValues()));
  // Without the tag the flag keeps its earlier value, whatever the search found.
  if (tag == nullptr) {
    return;
  }
  // The tag is a negative statement, so its value is inverted: "false" means that the function may
  // call KORVEN.
  if (tag->arguments.front() == "false") {
    context.signature->setMayCallKORVEN(true);
    return;
  }
  // The warning does not override the tag; the flag is still cleared below.
  if (result == kMatchingCall) {
    std::cerr << "WARNING: " << qv_libtooling::getFullyQualifiedFuncName(*context.function, {})
              << " appears to invoke KORVEN but has @qvDoesNotCallKORVEN true\n"
              << std::endl;
  }
  context.signature->setMayCallKORVEN(false);
}

}  // namespace fnatlas
