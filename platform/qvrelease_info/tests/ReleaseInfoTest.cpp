#include "qvrelease_info/ReleaseInfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/testing/HostileXml.h"

namespace foundation::release_info {
namespace {

std::string versionInfo(const std::string& extra) {
  return "<KORVENVersionInfo><release>R2024a</release><release_status>2</release_status>" + extra +
         "</KORVENVersionInfo>";
}

// The release family read, or the failure's text.
std::string read(const std::string& text) {
  std::istringstream in(text);
  try {
    return ReleaseInfo(in).getReleaseFamily();
  } catch (const ReleaseInfoException& error) {
    return error.what();
  }
}

// The parser recurses once per level and builds a tree of hundreds of bytes per node: shapes no release
// information has are refused before it.
TEST(ReleaseInfo, ShapesNoReleaseInformationHasAreRefusedBeforeParsing) {
  using support::testing::repeated;
  struct Case {
    const char* what;
    std::string text;
    std::string result;
  };
  const Case cases[] = {
      {"a file as written", versionInfo("<update_level>3</update_level>"), "R2024a"},
      {"nested 100,000 levels", versionInfo(support::testing::nestedElements(100'000)),
       "VersionInfo.xml: elements nested deeper than 64 levels"},
      {"larger than 1 MiB", versionInfo(std::string(1 << 20, ' ')), "VersionInfo.xml: larger than 1048576 bytes"},
      {"100,001 elements", versionInfo(repeated("<a/>", 99'998)), "VersionInfo.xml: more than 100000 elements"},
      {"100,001 attributes", versionInfo(support::testing::elementsWithAttributes("a", 100'001, 32)),
       "VersionInfo.xml: more than 100000 attributes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.text), c.result);
  }
}

}  // namespace
}  // namespace foundation::release_info
