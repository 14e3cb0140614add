#include "installer/repo/config/JsonTextReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using foundation::json::Array;
using foundation::json::Object;
using foundation::json::ParserException;
using foundation::json::Value;

enum class Entry { Padded, Unpadded, PaddedComments };

Value read(const std::string& text, Entry entry) {
  switch (entry) {
    case Entry::Padded:
      return foundation::json::parse(text, false);
    case Entry::PaddedComments:
      return foundation::json::parse(text, true);
    case Entry::Unpadded:
      break;
  }
  return foundation::json::parseUnpadded(text, false);
}

struct RefusalCase {
  std::string text;
  Entry entry;
  int code;
  std::uint64_t line;
  std::uint64_t column;
};

const RefusalCase kRefusals[] = {
    {"", Entry::Padded, 19, 1, 1},
    {"  \n ", Entry::Padded, 19, 2, 2},
    {"{} x", Entry::Padded, 0, 1, 4},
    {" {}", Entry::Unpadded, 8, 1, 1},
    {"{}\n", Entry::Unpadded, 0, 1, 3},
    {"[1,2,]", Entry::Padded, 8, 1, 6},
    {"{\"a\":1,}", Entry::Padded, 8, 1, 8},
    {"x", Entry::Padded, 8, 1, 1},
    {"nul", Entry::Padded, 8, 1, 1},
    {"-x", Entry::Padded, 11, 1, 2},
    {"1.", Entry::Padded, 19, 1, 3},
    {"1.x", Entry::Padded, 12, 1, 3},
    {"1e+", Entry::Padded, 19, 1, 4},
    {"1ex", Entry::Padded, 13, 1, 3},
    {"0123.5", Entry::Padded, 0, 1, 5},
    {"+1", Entry::Padded, 8, 1, 1},
    {".5", Entry::Padded, 8, 1, 1},
    {"NaN", Entry::Padded, 8, 1, 1},
    {"truex", Entry::Padded, 0, 1, 5},
    {"[truex]", Entry::Padded, 15, 1, 6},
    {"\"\\ud83d\\u", Entry::Padded, 19, 1, 2},
    {"\"\\ud83dx12345\"", Entry::Padded, 5, 1, 2},
    {"\"\\u12g4\"", Entry::Padded, 5, 1, 2},
    {"\"ab\\q\"", Entry::Padded, 6, 1, 4},
    {"\"ab\\", Entry::Padded, 19, 1, 4},
    {"\"abc", Entry::Padded, 19, 1, 5},
    {"{\"a\" 1}", Entry::Padded, 18, 1, 6},
    {"{\"a\":1 \"b\":2}", Entry::Padded, 17, 1, 8},
    {"{1:2}", Entry::Padded, 8, 1, 2},
    {"[1 2]", Entry::Padded, 15, 1, 4},
    {"{\"qvtype\":\"int8\",\"qvdata\":[1.5]}", Entry::Padded, 20, 1, 29},
    // Read again once the type is known: the failure lies where the object stands, after the type.
    {"{\"qvdata\":[1.5],\"qvtype\":\"int8\"}", Entry::Padded, 20, 1, 32},
    {"{\"qvdata\":\"s\",\"qvtype\":\"int8\" }", Entry::Padded, 14, 1, 31},
    {"{\"qvtype\":\"int8\",\"qvdata\":5}", Entry::Padded, 14, 1, 27},
    {"{\"qvtype\":\"int8\",\"qvdata\":[00]}", Entry::Padded, 15, 1, 29},
    {"{\"qvtype\":\"int8\",\"qvdata\":[1e5]}", Entry::Padded, 20, 1, 29},
    {"{\"qvtype\":\"int8\",\"qvdata\":[x]}", Entry::Padded, 20, 1, 28},
    {"{\"qvtype\":\"int8\",\"qvdata\":[1,]}", Entry::Padded, 20, 1, 30},
    {"{\"qvtype\":\"int8\",\"qvdata\":[1", Entry::Padded, 19, 1, 29},
    {"[1 / 2]", Entry::PaddedComments, 15, 1, 4},
    {"[1, /* open", Entry::PaddedComments, 19, 1, 12},
    {"/* c */ [1] // tail\n x", Entry::PaddedComments, 0, 2, 2},
    {"[1,/*/ 2]", Entry::PaddedComments, 19, 1, 10},
};

TEST(JsonTextReaderTest, RefusesMalformedTextWithLocatedCode) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.text);
    try {
      read(c.text, c.entry);
      ADD_FAILURE() << "accepted";
    } catch (const ParserException& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(error.column(), c.column);
    }
  }
}

TEST(JsonTextReaderTest, MessageShowsCodeDescriptionLocationAndCaret) {
  try {
    foundation::json::parse("[1,\n  2 x]", false);
    FAIL() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_EQ(error.offset(), 8u);
    EXPECT_EQ(std::string(error.what()),
              "JSON ParserException (E0015): " + foundation::json::get_parse_result_description(15) +
                  " (Line 2, Column 5)\n\t  2 x]\n\t    ^");
  }
  try {
    foundation::json::parse("{} x", false);
    FAIL() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_EQ(std::string(error.what()).substr(0, 47), "JSON ParserException (E0000): Parse incomplete ");
  }
}

TEST(JsonTextReaderTest, ExcerptReachesEightyBytesAroundTheFailure) {
  // A failure at the tenth byte of a 200-byte third line.
  const std::string third = std::string(9, ' ') + "x" + std::string(190, ' ');
  try {
    foundation::json::parseUnpadded("[\n1,\n" + third + "\n]", false);
    FAIL() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_EQ(error.line(), 3u);
    EXPECT_EQ(error.column(), 10u);
    EXPECT_EQ(error.caret(), 9u);
    EXPECT_EQ(error.excerpt(), third.substr(0, 9 + 80));
    EXPECT_TRUE(std::string(error.what()).ends_with("\n\t" + std::string(9, ' ') + "^"));
  }
  // A failure 100 bytes into a line that ends soon after it.
  const std::string line = "[" + std::string(99, ' ') + "x  ]";
  try {
    foundation::json::parse(line, false);
    FAIL() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_EQ(error.column(), 101u);
    EXPECT_EQ(error.caret(), 80u);
    EXPECT_EQ(error.excerpt(), line.substr(20));
  }
}

struct AcceptCase {
  std::string text;
  Entry entry;
  Value expected;
};

Value object(std::initializer_list<std::pair<const std::string, Value>> members) { return Value(Object(members)); }

const AcceptCase kAccepted[] = {
    {" {} \n", Entry::Padded, object({})},
    {"0123", Entry::Padded, Value(123.0)},
    {"-0", Entry::Padded, Value(-0.0)},
    {"-12.5e+2", Entry::Padded, Value(-1250.0)},
    {"0e2", Entry::Padded, Value(0.0)},
    {"[true,false,null]", Entry::Unpadded, Value(Array{Value(true), Value(false), Value(nullptr)})},
    {"\"a\tb\nc\"", Entry::Padded, Value("a\tb\nc")},
    {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", Entry::Padded, Value("\"\\/\b\f\n\r\t")},
    {"\"\\u00e9\"", Entry::Padded, Value("\xC3\xA9")},
    {"\"\\u00E9\"", Entry::Padded, Value("\xC3\xA9")},
    {"\"\\ud83d\\ude00\"", Entry::Padded, Value("\xF0\x9F\x98\x80")},
    {"{\"a\":1,\"a\":2}", Entry::Padded, object({{"a", Value(1.0)}})},
    {"{ \"b\" : [ ] , \"a\" : { } }", Entry::Unpadded, object({{"a", object({})}, {"b", Value(Array{})}})},
    {"{\"qvtype\":\"int32\",\"qvdata\":[1,-2]}", Entry::Padded,
     object({{"qvtype", Value("int32")}, {"qvdata", Value(Array{Value(std::int64_t{1}), Value(std::int64_t{-2})})}})},
    {"{\"qvdata\":[1,-2],\"qvtype\":\"int32\"}", Entry::Padded,
     object({{"qvtype", Value("int32")}, {"qvdata", Value(Array{Value(std::int64_t{1}), Value(std::int64_t{-2})})}})},
    {"{\"qvtype\":\"uint8\",\"qvdata\":[300, -5]}", Entry::Padded,
     object(
         {{"qvtype", Value("uint8")}, {"qvdata", Value(Array{Value(std::uint64_t{300}), Value(std::uint64_t{0})})}})},
    {"{\"qvtype\":\"int64\",\"qvdata\":[99999999999999999999,-99999999999999999999]}", Entry::Padded,
     object({{"qvtype", Value("int64")},
             {"qvdata", Value(Array{Value(std::numeric_limits<std::int64_t>::max()),
                                    Value(std::numeric_limits<std::int64_t>::min())})}})},
    {"{\"qvtype\":\"uint64\",\"qvdata\":[18446744073709551615,99999999999999999999]}", Entry::Padded,
     object({{"qvtype", Value("uint64")},
             {"qvdata", Value(Array{Value(std::numeric_limits<std::uint64_t>::max()),
                                    Value(std::numeric_limits<std::uint64_t>::max())})}})},
    {"{\"qvtype\":\"float\",\"qvdata\":[1.5]}", Entry::Padded,
     object({{"qvtype", Value("float")}, {"qvdata", Value(Array{Value(1.5)})}})},
    {"{\"qvtype\":7,\"qvdata\":[1]}", Entry::Padded,
     object({{"qvtype", Value(7.0)}, {"qvdata", Value(Array{Value(1.0)})}})},
    {"{\"qvtype\":\"int8\",\"qvdata\":[]}", Entry::Padded,
     object({{"qvtype", Value("int8")}, {"qvdata", Value(Array{})}})},
    {"/* lead */ [1, // one\n 2]", Entry::PaddedComments, Value(Array{Value(1.0), Value(2.0)})},
    {"[1] /* open", Entry::PaddedComments, Value(Array{Value(1.0)})},
};

TEST(JsonTextReaderTest, ReadsValues) {
  for (const AcceptCase& c : kAccepted) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read(c.text, c.entry), c.expected);
  }
  EXPECT_TRUE(std::signbit(foundation::json::parse("-0", false).as<double>()));
}

TEST(JsonTextReaderTest, DeepNestingFailsInsteadOfExhaustingTheStack) {
  const std::size_t depth = foundation::json::kMaxNestingDepth;
  Value deepest(Array{});
  for (std::size_t level = 1; level < depth; ++level) {
    deepest = Value(Array{deepest});
  }
  EXPECT_EQ(foundation::json::parse(std::string(depth, '[') + std::string(depth, ']'), false), deepest);
  try {
    foundation::json::parse(std::string(100000, '['), false);
    FAIL() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_EQ(error.code(), foundation::json::parse_result::nesting_too_deep);
    EXPECT_EQ(error.column(), depth + 2);
  }
}

constexpr std::string_view kSecret = "S3CRET";

// True when `text` holds three bytes in a row of the secret.
bool showsSecret(std::string_view text) {
  for (std::size_t at = 0; at + 3 <= kSecret.size(); ++at) {
    if (text.find(kSecret.substr(at, 3)) != std::string_view::npos) return true;
  }
  return false;
}

// Reads `text` with and without the masks: the masked failure must show no byte of the secret, and have the same
// code, line, column, caret and excerpt length as the plain one. Returns the masked excerpt.
std::string maskedExcerpt(const std::string& text) {
  std::optional<ParserException> plain;
  try {
    foundation::json::parse(text, false);
  } catch (const ParserException& error) {
    plain = error;
  }
  if (!plain) {
    ADD_FAILURE() << "accepted";
    return {};
  }
  try {
    foundation::json::parse(text, false, {"access_token", "repoAccessToken"}, {"url", "repoBaseURL"});
    ADD_FAILURE() << "accepted";
  } catch (const ParserException& error) {
    EXPECT_FALSE(showsSecret(error.what())) << error.what();
    EXPECT_FALSE(showsSecret(error.excerpt())) << error.excerpt();
    EXPECT_EQ(error.code(), plain->code());
    EXPECT_EQ(error.line(), plain->line());
    EXPECT_EQ(error.column(), plain->column());
    EXPECT_EQ(error.caret(), plain->caret());
    EXPECT_EQ(error.excerpt().size(), plain->excerpt().size());
    return error.excerpt();
  }
  return {};
}

// The value of a secret member never shows in a failure, wherever the failure lies; its position stays true.
TEST(JsonTextReaderTest, SecretMemberValuesAreMaskedInFailures) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"syntax error after the value", R"({"access_token": "S3CRET" x})"},
      {"bad escape inside the value", R"({"access_token": "S3CRET\q"})"},
      {"bad unicode escape inside the value", R"({"access_token": "S3CRET\u12G4"})"},
      {"text after the document", R"({"access_token": "S3CRET"} trailing)"},
      {"value not closed", R"({"access_token": "S3CRET)"},
      {"value not quoted", R"({"access_token": S3CRET})"},
      {"key written with an escape", R"({"access\u005ftoken": "S3CRET" x})"},
      {"comment before the value", R"({"access_token": /* c */ "S3CRET"})"},
      {"second line of a value with a raw line feed", "{\"access_token\": \"S3CRET\nS3CRET\" x}"},
      {"failure far behind on the same line", R"({"access_token": "S3CRET", "a": [1, 2, 3, 4, 5, 6, 7, 8, x]})"},
      {"failure before the value", R"({"a": x, "access_token": "S3CRET"})"},
      {"two secret members", R"({"repoAccessToken": "S3CRET", "access_token": "S3CRET" x})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    maskedExcerpt(c.text);
  }
  // Members before the secret keep their text, so the excerpt still helps.
  EXPECT_EQ(maskedExcerpt(R"({"name": "visible", "access_token": "S3CRET" x})"),
            R"({"name": "visible", "**************************)");
}

// `key` with the characters at `indexes` written as \u escapes in `format`.
std::string escaped(const std::string& key, std::initializer_list<std::size_t> indexes, const char* format) {
  std::string spelled;
  for (std::size_t at = 0; at < key.size(); ++at) {
    if (std::find(indexes.begin(), indexes.end(), at) == indexes.end()) {
      spelled.push_back(key[at]);
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, format, static_cast<unsigned>(key[at]));
    spelled += std::string("\\u") + hex;
  }
  return spelled;
}

// Text that pairs its quotes wrongly before a secret, spells the key oddly or gives it a value of another kind cannot
// move the mask off the secret: for both secret keys, from the key to the end of its line and on through the value.
TEST(JsonTextReaderTest, NoShapeOfTextMovesTheMaskOffASecret) {
  const char* const shapes[] = {
      R"({"repository_configuration":[{"name":"r,"auth":{"type":"token","KEY":"S3CRET"},"url":"https://h/"}]})",
      R"({"repoID":"r,"KEY":"S3CRET","repoType":"x"})",
      R"({"a": 1 /* " */, "KEY": "S3CRET" x})",
      R"({/* " */"KEY":"S3CRET"})",
      R"({'KEY':'S3CRET'})",
      R"({"KEY": [ "S3CRET" ] x})",
      R"({"KEY": ["first", "S3CRET"] x})",
      R"({"a": "b", "KEY": "S3CRET",})",
      R"({"KEY": {"inner": "S3CRET"} x})",
      R"({"KEY": x S3CRET})",
      R"({"KEY": tok,S3CRET})",
      R"({KEY: "S3CRET"})",
      "{\"KEY\" :\n  \"S3CRET\" x}",
      "{\"KEY\": [\"first\",\n  \"S3CRET\" x]}",
      "{\"KEY\": {\"a\":\n{\"b\": \"S3CRET\"} x}}",
      "{\"KEY\": \"first\n S3CRET",
      "{\"KEY\": /* a\n */ \"S3CRET\" x}",
  };
  for (const std::string key : {"access_token", "repoAccessToken"}) {
    // The key spelled plainly, with escapes (lower- and upper-case hex digits) and in other letter case.
    std::string upper;
    for (const char c : key) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    for (const std::string& spelling : {key, escaped(key, {0}, "%04x"), escaped(key, {1, 4, 6}, "%04X"), upper}) {
      for (std::string text : shapes) {
        text.replace(text.find("KEY"), 3, spelling);
        SCOPED_TRACE(text);
        maskedExcerpt(text);
      }
    }
  }
}

// URL members show in a failure as messages show URLs: a readable string loses its userinfo, query and fragment in
// place; anything else is masked from the key to the end of its line and on through the value.
TEST(JsonTextReaderTest, UrlMembersLoseTheirSecretsInFailures) {
  struct Case {
    std::string text;
    std::string excerpt;  // empty: only checked for secrets and positions
  };
  const Case cases[] = {
      {R"({"KEY":"https://user:S3CRET@h.example/r/?sig=S3CRET#S3CRET" x})",
       R"({"KEY":"https://************h.example/r/******************" x})"},
      {R"({"KEY":"http:/user:S3CRET@h.example/r/" x})", R"({"KEY":"http:/************h.example/r/" x})"},
      {R"({"KEY":"//user:S3CRET@h.example/r/" x})", R"({"KEY":"//************h.example/r/" x})"},
      {R"({"KEY":" https://user:S3CRET@h.example/r/" x})", R"({"KEY":" https://************h.example/r/" x})"},
      {R"({"name":"r,"KEY":"https://user:S3CRET@h.example/?sig=S3CRET"})", ""},
      {R"({"a": 1 /* " */, "KEY": "https://user:S3CRET@h/" x})", ""},
      {R"({'KEY':'https://user:S3CRET@h/'})", ""},
      {R"({"KEY":"https:\/\/user:S3CRET@h\/" x})", ""},
      {R"({"KEY": https://user:S3CRET@h/})", ""},
      {R"({"KEY": ["https://user:S3CRET@h/"] x})", ""},
      {R"({"KEY": ["https://h/", "https://user:S3CRET@h/"] x})", ""},
      {"{\"KEY\":\n\"https://user:S3CRET@h/\" x}", ""},
      {"{\"KEY\": \"https://user:S3\nCRET@h/?sig=S3CRET\" x}", ""},
      {R"({"access_token": "t", "KEY": "https://h/" x})", ""},
  };
  for (const std::string key : {"url", "repoBaseURL", "URL"}) {
    for (const Case& c : cases) {
      std::string text = c.text;
      text.replace(text.find("KEY"), 3, key);
      SCOPED_TRACE(text);
      const std::string excerpt = maskedExcerpt(text);
      if (!c.excerpt.empty()) {
        std::string expected = c.excerpt;
        expected.replace(expected.find("KEY"), 3, key);
        EXPECT_EQ(excerpt, expected);
      }
    }
  }
}

// Hiding reads each value from its key, never from the start of the text, and stays linear however many keys a text
// holds or however their values overlap.
TEST(JsonTextReaderTest, MaskingStaysLinearOnCrowdedText) {
  std::string crowded = "{";
  for (int i = 0; i < 20'000; ++i) crowded += R"("access_token": {"url": /* url: [ )";
  crowded += "S3CRET x";
  maskedExcerpt(crowded);
  std::string nested;
  for (int i = 0; i < 20'000; ++i) nested += "{\"access_token\":\n[";
  nested += "\"S3CRET\" x";
  maskedExcerpt(nested);
}

}  // namespace
