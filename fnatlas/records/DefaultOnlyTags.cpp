/*
 * Reports tags placed where they are not allowed: one message lists the restricted tag names, then
 * each collected occurrence with its location, and goes to reportError.
 */
#include "fnatlas/records/DefaultOnlyTags.h"

#include <sstream>
#include <string>
#include <vector>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/JoinStrings.h"

namespace fnatlas {
namespace {

// The eight tags that only the default four-argument implementation may carry, in report order.
const std::vector<std::string>& DefaultOnlyTagNames() {
  // Built on the first call and shared by later ones.
  static const std::vector<std::string> names = {
      "qvCapability", "qvDocumented",     "qvMultiQVZSuitable", "qvNargin",
      "qvNargout",    "qvSignatureMatch", "qvToolboxLocation",  "qvVisibilityInPackage",
  };
  return names;
}

}  // namespace

void reportDefaultOnlyTags(const std::set<SimpleDoxygenTag>& tags) {
  std::ostringstream message;
  message << "The following doxygen tags can only be used on default-4-arg builtin implementation unless the "
             "built-in function makes use of the default-default implementation (You only want to define one "
             "builtin variant and rely on the generated default implementation to report error.)\n"
          << joinStrings(DefaultOnlyTagNames(), "\n")
          << "\n\nPlease remove the instances of these tags from the locations reported below.\n";
  for (const SimpleDoxygenTag& tag : tags) {
    message << tag.location << " - " << tag.name << '\n';
  }
  // An empty set has no first element, so this call passes no tag name or location.
  if (tags.empty()) {
    reportError(TAG_CAN_ONLY_ON_DEFAULT, "", message.str());
  }
  // The first tag in set order gives the error its name and location; the others appear only in
  // the message text.
  reportError(TAG_CAN_ONLY_ON_DEFAULT, tags.begin()->name, message.str(), tags.begin()->location);
}

}  // namespace fnatlas
