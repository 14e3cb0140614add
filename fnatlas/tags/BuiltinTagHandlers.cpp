/*
 * Reads two optional tags that describe a builtin as a whole, its toolbox location and whether it
 * is documented, and stores the results in the BuiltinInfo of the context. Each handler looks its
 * tag up, checks it against the function's signature and then writes the value. They differ when
 * the tag is absent: the location is left as it was, while the documented flag gets a default on a
 * four-argument implementation.
 */
#include "fnatlas/tags/BuiltinTagHandlers.h"

#include <clang/AST/Decl.h>

#include <string>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/SuggestDoxygenContent.h"
#include "fnatlas/tags/BuiltinCheckContext.h"
#include "fnatlas/tags/TagUsageReports.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/UndocumentedBuiltinNames.h"
#include "fnatlas/tags/ValidatePath.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/detail/OptionalTag.h"
#include "fnatlas/types/SignatureRecognition.h"

namespace fnatlas {

void handleToolboxLocationTag(const BuiltinCheckContext& context) {
  const DoxygenTagEntry* tag =
      detail::readOptionalTag(*context.function, context.tags, "qvToolboxLocation", ValidatePath("\"'\t "));
  if (tag == nullptr) {
    return;
  }
  const std::string& value = tag->arguments.front();
  // An empty value passes, so a namespace function may still carry the tag with "".
  if (!value.empty() && isNamespaceFunctionName(context.builtin.getName())) {
    reportError(WRONG_TAG_USAGE, "qvToolboxLocation",
                "This tag can only be empty string for namespace functions.\n"
                "Please change to @qvToolboxLocation \"\" on the location reported.\n",
                tag->location);
  }
  if (!isDefault4ArgSignature(context.function) && !isExperimentalEnabled()) {
    reportError(TAG_CAN_ONLY_ON_DEFAULT, "qvToolboxLocation",
                "This tag cannot be used in non default-4-arg builtin implementation.\n"
                "Please remove it from the location reported.\n",
                tag->location);
  }
  context.builtin.setToolboxLocation(value);
}

void handleDocumentedTag(const BuiltinCheckContext& context) {
  const DoxygenTagEntry* tag =
      detail::readOptionalTag(*context.function, context.tags, "qvDocumented", ValidateString(BooleanTagValues()));
  const bool isDefault = isDefault4ArgSignature(context.function);
  if (tag != nullptr) {
    if (!isDefault && !isExperimentalEnabled()) {
      reportTagOnlyOnDefaultBuiltin("qvDocumented", *tag);
    }
    // The comparison is exact: any value other than "true" is stored as false.
    context.builtin.documented = tag->arguments.front() == "true";
    return;
  }
  // Without the tag, a non-default implementation leaves the flag as it was and gets no
  // suggestion.
  if (!isDefault) {
    return;
  }
  const bool documented = !isUndocumentedByDefault(context.builtin.getName());
  context.builtin.documented = documented;
  // The default is stored either way; only the suggestion needs a comment to be inserted into.
  if (context.comment != nullptr) {
    suggestDoxygenContent("qvDocumented", documented ? "true" : "false", *context.comment,
                          context.function->getASTContext());
  }
}

}  // namespace fnatlas
