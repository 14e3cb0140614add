/*
 * Checks how opc::model::PartName turns a URI into a part name, from a table of accepted and
 * refused inputs, and how names are decoded and compared. Accepted names come out absolute with
 * dot segments resolved, while their percent-escapes stay as written.
 */
#include <gtest/gtest.h>

#include <optional>

#include "qvopcmodel/opcmodel.h"

namespace {

struct PartNameCase {
  std::u16string uri;
  std::optional<std::u16string> name;  // nothing: refused
};

// Dots and separators are refused in escaped form as well, since decoding a segment later would
// otherwise bring back a parent step or a slash.
const PartNameCase kCases[] = {
    {u"/appProperties.xml", u"/appProperties.xml"},
    {u"appProperties.xml", u"/appProperties.xml"},
    {u"./metadata/icon.png", u"/metadata/icon.png"},
    {u"/a/b/../c.png", u"/a/c.png"},
    {u"/screen%20shot.png", u"/screen%20shot.png"},
    {u"/\u00e9t\u00e9.txt", u"/\u00e9t\u00e9.txt"},
    {u"", std::nullopt},
    {u"/", std::nullopt},
    {u"../x.png", std::nullopt},
    {u"/a/../../x.png", std::nullopt},
    {u"//host/x.png", std::nullopt},
    {u"http://example.com/x.png", std::nullopt},
    {u"/x.png?query", std::nullopt},
    {u"/x.png#fragment", std::nullopt},
    {u"/a//b.png", std::nullopt},
    {u"/folder/", std::nullopt},
    {u"/a/.", std::nullopt},
    {u"/%2E%2E/x.png", std::nullopt},
    {u"/a%2Fb.png", std::nullopt},
    {u"/a%5Cb.png", std::nullopt},
    {u"/a\\..\\b.png", std::nullopt},
    {u"/a%00b.png", std::nullopt},
    {u"/a%zz.png", std::nullopt},
    {u"/name.", std::nullopt},
};

TEST(PartNameTest, ResolvesInsideThePackageOrRefuses) {
  for (const PartNameCase& c : kCases) {
    // Narrows each UTF-16 unit to one char, which garbles non-ASCII letters but only affects the
    // trace text.
    SCOPED_TRACE(std::string(c.uri.begin(), c.uri.end()));
    if (c.name) {
      EXPECT_EQ(opc::model::PartName(c.uri).str(), *c.name);
    } else {
      EXPECT_THROW(opc::model::PartName{c.uri}, opc::model::InvalidPartName);
    }
  }
}

TEST(PartNameTest, DecodesSegmentsAndComparesIgnoringAsciiCase) {
  const opc::model::PartName name(u"/Meta%20Data/%C3%A9t%C3%A9.PNG");
  EXPECT_EQ(name.decodedSegments(), (std::vector<std::u16string>{u"Meta Data", u"\u00e9t\u00e9.PNG"}));
  EXPECT_EQ(name.key(), opc::model::PartName(u"/meta%20data/%c3%a9t%c3%a9.png").key());
  EXPECT_EQ(name.key(), opc::model::PartName(u"/meta data/\u00e9t\u00e9.png").key());
  // Only ASCII letters are folded, so U+00C9 and U+00E9 remain different letters and give
  // different keys.
  EXPECT_NE(name.key(), opc::model::PartName(u"/meta data/\u00c9t\u00e9.png").key());
}

}  // namespace
