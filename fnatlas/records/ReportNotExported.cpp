/*
 * Builds the message for a builtin implementation that is not exported and hands it to reportError
 * with tag and location. The header declares the function [[noreturn]], so reportError must not
 * return here, or behaviour is undefined.
 */
#include "fnatlas/records/ReportNotExported.h"

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/HelpPageUrl.h"

namespace fnatlas {

void reportNotExported(const std::string& functionName, const qv_libtooling::SourceLocation& location,
                       const std::string& tag) {
  reportError(MISSING_EXTERNAL_LINKAGE, tag,
              "Builtin function implementation needs to be exported.\nPlease make sure the function ' " + functionName +
                  "' is not in an anonymous namespace and has BUILTIN_IMPLEMENTATION in front of it.\nIf the issue "
                  "persists, please check this page for more details:\n" +
                  helpPageUrl(),
              location);
}

}  // namespace fnatlas
