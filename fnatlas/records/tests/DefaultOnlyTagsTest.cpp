/*
 * Checks the fatal error that reportDefaultOnlyTags() raises for a set of tag occurrences, both
 * its code and its text.
 */
#include "fnatlas/records/DefaultOnlyTags.h"

#include <gtest/gtest.h>

#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectFatal;

// The report names the eight default-only tags in its own order, then every occurrence in location order.
TEST(DefaultOnlyTags, ReportListsEveryOccurrenceAndReportsAtTheFirst) {
  const std::set<SimpleDoxygenTag> tags = {
      {"qvNargout", SourceLocation("b.cpp", 2)},
      {"qvNargin", SourceLocation("a.cpp", 7, 3)},
      {"qvCapability", SourceLocation("b.cpp", 2)},
  };
  expectFatal([&] { reportDefaultOnlyTags(tags); }, TAG_CAN_ONLY_ON_DEFAULT,
              "a.cpp(7): error TAG_CAN_ONLY_ON_DEFAULT:  qvNargin: The following doxygen tags can only be used on "
              "default-4-arg builtin implementation unless the built-in function makes use of the default-default "
              "implementation (You only want to define one builtin variant and rely on the generated default "
              "implementation to report error.)\nqvCapability\nqvDocumented\nqvMultiQVZSuitable\nqvNargin\nqvNargout\n"
              "qvSignatureMatch\nqvToolboxLocation\nqvVisibilityInPackage\n\nPlease remove the instances of these tags "
              "from the locations reported below.\na.cpp:7:3 - qvNargin\nb.cpp:2 - qvCapability\nb.cpp:2 - "
              "qvNargout\n\n");
}

}  // namespace
}  // namespace fnatlas
