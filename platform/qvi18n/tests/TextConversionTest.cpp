/*
 * Checks the conversions in both directions, with valid text and with malformed input that must
 * turn into U+FFFD, then the environment lookup and the ASCII character classes. Most conversion
 * cases sit in tables whose names are traced, so a failure tells which row broke.
 */
#include <gtest/gtest.h>

#include "qvi18n/i18n.h"

namespace {

using fl::i18n::ustring_to_utf8;
using fl::i18n::utf8_to_ustring;

struct RoundTripCase {
  const char* name;
  // A std::string rather than a pointer, so that the row with an embedded nul keeps its full
  // length of 3.
  std::string utf8;
  std::u16string utf16;
};

// One, two, three and four UTF-8 bytes; the last is a surrogate pair in UTF-16 (U+1F600).
const RoundTripCase kRoundTrips[] = {
    {"empty", "", u""},
    {"ascii", "FileManifest.xml", u"FileManifest.xml"},
    {"two bytes",
     "Gr\xC3\xBC\xC3\x9F"
     "e",
     u"Gr\u00FC\u00DFe"},
    {"three bytes", "\xE2\x82\xAC 5", u"\u20AC 5"},
    {"supplementary", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(TextConversion, RoundTripsBothWays) {
  for (const RoundTripCase& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8_to_ustring(c.utf8), c.utf16);
    EXPECT_EQ(ustring_to_utf8(c.utf16), c.utf8);
    EXPECT_EQ(fl::i18n::to_ustring(c.utf8), c.utf16);
    EXPECT_EQ(fl::i18n::to_string(c.utf16), c.utf8);
  }
}

TEST(TextConversion, InvalidUtf8BecomesReplacementCharacter) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
  };
  // Literals such as "a\x80" "b" are split because a hex escape takes in all hex digits that
  // follow, and b is one.
  const Case cases[] = {
      {"lone continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated at end", "a\xE2\x82", u"a\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"invalid lead byte", "\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sequence that is recognised as a whole but invalid gives a single U+FFFD, not one for each
    // byte.
    EXPECT_EQ(utf8_to_ustring(c.utf8), c.expected);
  }
}

TEST(TextConversion, UnpairedSurrogateBecomesReplacementCharacter) {
  // The b after the lone high surrogate must survive; EF BF BD is U+FFFD in UTF-8.
  EXPECT_EQ(ustring_to_utf8(std::u16string(u"a") + char16_t(0xD800) + u"b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(ustring_to_utf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(TextConversion, WideTextBecomesUtf16) {
  EXPECT_EQ(fl::i18n::to_ustring(std::wstring(L"Gr\u00FC\u00DFe \U0001F600")), u"Gr\u00FC\u00DFe \U0001F600");
  // One surrogate and the first value above the Unicode range, each replaced separately.
  EXPECT_EQ(fl::i18n::to_ustring(std::wstring{L'a', wchar_t(0xD800), wchar_t(0x110000), L'b'}), u"a\uFFFD\uFFFDb");
}

// The cast picks the pointer overload.
TEST(TextConversion, NullPointerGivesEmptyText) { EXPECT_EQ(utf8_to_ustring(static_cast<const char*>(nullptr)), u""); }

TEST(Environment, ReadsVariablesByEitherName) {
  ::setenv("QVI18N_TEST_VALUE", "caf\xC3\xA9", 1);
  EXPECT_EQ(fl::i18n::getenv("QVI18N_TEST_VALUE"), u"caf\u00E9");
  // Takes the overload that converts the name first.
  EXPECT_EQ(fl::i18n::getenv(u"QVI18N_TEST_VALUE"), u"caf\u00E9");
  ::unsetenv("QVI18N_TEST_VALUE");
  EXPECT_EQ(fl::i18n::getenv("QVI18N_TEST_VALUE"), u"");
}

TEST(AsciiClasses, IgnoreTheLocale) {
  EXPECT_TRUE(fl::i18n::lcctype::isspace_ascii('\v'));
  // A no-break space is outside ASCII and does not count as space.
  EXPECT_FALSE(fl::i18n::lcctype::isspace_ascii(char16_t(0x00A0)));
  EXPECT_TRUE(fl::i18n::lcctype::isdigit_ascii(u'7'));
  EXPECT_FALSE(fl::i18n::lcctype::isdigit_ascii(char16_t(0x0663)));  // ARABIC-INDIC DIGIT THREE
}

}  // namespace
