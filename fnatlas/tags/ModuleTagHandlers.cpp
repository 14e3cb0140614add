/*
 * Copies the optional module tags of the initialize function into the module data. The handlers
 * work independently of one another: each looks up its own tag in the parsed comment, has the
 * argument validated, and calls one setter. When a tag is absent its setter is not called, so the
 * module data keeps the value it had.
 */
#include "fnatlas/tags/ModuleTagHandlers.h"

#include <clang/AST/Decl.h>

#include "fnatlas/records/BuiltinModuleData.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/TagUsageReports.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidateKorvenName.h"
#include "fnatlas/tags/ValidatePath.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/detail/OptionalTag.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {

void handleDispatcherLoadModulePostInitRcTag(const ModuleTagContext& context) {
  if (const DoxygenTagEntry* tag = detail::readOptionalTag(
          *context.function, context.tags, "qvDispatcherLoadModulePostInitRc", ValidatePath("\"'\t "))) {
    context.moduleData.setCallRcFile(tag->arguments.front());
  }
}

void handleMultiQVZLibraryTag(const ModuleTagContext& context) {
  if (const DoxygenTagEntry* tag = detail::readOptionalTag(*context.function, context.tags, "qvMultiQVZLibrary",
                                                           ValidateString(BooleanTagValues()))) {
    // An explicit "false" is written as well, which differs from leaving the tag out.
    context.moduleData.setMultiQVZLibrary(tag->arguments.front() == "true");
  }
}

void handlePackageNameTag(const ModuleTagContext& context) {
  const ParsedTagRange occurrences = getTagEntries(*context.function, context.tags, "qvPackageName", {0, 1}, {1, 1},
                                                   isEmptyText, ValidateKorvenName());
  // Gets the range before the emptiness test below, so it is also called when the tag does not
  // occur.
  reportExperimentalTag("qvPackageName", occurrences);
  if (occurrences.first != occurrences.second) {
    context.moduleData.setPackageName(occurrences.first->second.arguments.front());
  }
}

}  // namespace fnatlas
