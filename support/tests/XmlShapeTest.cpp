#include "support/XmlShape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/testing/HostileXml.h"

namespace support {
namespace {

using testing::nestedElements;
using testing::repeated;

constexpr XmlShapeLimits kLimits{
    .maxBytes = 4096, .maxDepth = 4, .maxAttributesPerElement = 3, .maxElements = 20, .maxAttributes = 10};

// The ASCII text in UTF-16 or UTF-32 code units of the byte order given, without a byte-order mark.
std::string widened(const std::string& ascii, std::size_t width, bool bigEndian) {
  std::string bytes;
  for (const char c : ascii) {
    std::string unit(width, '\0');
    unit[bigEndian ? width - 1 : 0] = c;
    bytes += unit;
  }
  return bytes;
}

TEST(XmlShape, EachLimitIsFoundAndMarkupThatIsNoElementIsSkipped) {
  using enum XmlShapeFault;
  struct Case {
    const char* what;
    std::string text;
    std::optional<XmlShapeFault> fault;
  };
  const Case cases[] = {
      {"at every limit",
       "<r a='1' b='2' xmlns='n'>" + nestedElements(3) + repeated("<e x='1' y='2' z='3'/>", 2) + "</r>", std::nullopt},
      {"one byte too many", std::string(4097, ' '), TooLarge},
      {"EBCDIC", "\x4C\x6F\xA7\x94 version", Ebcdic},
      {"nested one level too deep", nestedElements(5), TooDeep},
      {"unclosed levels", repeated("<a x='1'>", 5), TooDeep},
      {"'/' before a space does not close the element", repeated("<a/ >", 5), TooDeep},
      {"closing tags inside a comment do not hide depth", "<r>" + repeated("<a><!-- </a></a> -->", 4), TooDeep},
      {"closing tags inside CDATA do not hide depth", "<r>" + repeated("<a><![CDATA[</a></a>]]>", 4), TooDeep},
      {"'>' inside a quoted value does not end the tag", repeated("<a v='/>'>", 5), TooDeep},
      {"'>' inside the internal subset does not end the declaration",
       "<!DOCTYPE r [<!ELEMENT r ANY>]>" + nestedElements(5), TooDeep},
      {"four attributes", "<r a='1' b='2' c='3' d='4'/>", TooManyAttributesOnElement},
      {"spaces around '='", "<r a = '1' b = '2' c = '3' d = '4'/>", TooManyAttributesOnElement},
      {"four namespace declarations", "<r xmlns='a' xmlns:b='b' xmlns:c='c' xmlns:d='d'/>",
       TooManyNamespaceDeclarationsOnElement},
      {"21 elements", "<r>" + repeated("<e/>", 20) + "</r>", TooManyElements},
      {"11 attributes", "<r>" + repeated("<e a='1' b='2'/>", 5) + "<e c='3'/></r>", TooManyAttributes},
      {"nested in UTF-16 little-endian", widened(nestedElements(5), 2, false), TooDeep},
      {"nested in UTF-16 big-endian", widened(nestedElements(5), 2, true), TooDeep},
      {"nested in UTF-32 little-endian", widened(nestedElements(5), 4, false), TooDeep},
      {"nested in UTF-32 big-endian", widened(nestedElements(5), 4, true), TooDeep},
      {"nested in UTF-16 after a byte-order mark", "\xFF\xFE" + widened(nestedElements(5), 2, false), TooDeep},
      {"tags inside a comment", "<r><!--" + repeated("<a b='1' c='2' d='3' e='4'>", 30) + "--></r>", std::nullopt},
      {"tags inside CDATA", "<r><![CDATA[" + repeated("<a>", 30) + "]]></r>", std::nullopt},
      {"tags inside a processing instruction", "<?pi " + repeated("<a>", 30) + "?><r/>", std::nullopt},
      {"self-closing elements", "<r>" + repeated("<e/>", 19) + "</r>", std::nullopt},
      {"'=' inside a quoted value", "<r a='=' b=\"==\" c='x=y'/>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findXmlShapeFault(c.text, kLimits), c.fault);
  }
}

}  // namespace
}  // namespace support
