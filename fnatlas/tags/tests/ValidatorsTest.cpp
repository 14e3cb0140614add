/*
 * Checks the tag-argument validators on accepted and rejected values and on the explanation they
 * give afterwards. A test builds a validator, passes values through accepts() and then reads
 * expectedText(). The order of these calls matters, because validators keep state between them:
 * ValidateKorvenName and ValidatePath describe the latest failure, ValidateNumbers adds to its
 * text, and ValidateMultiArg holds on to its first failure.
 */
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/tags/ValidateKorvenName.h"
#include "fnatlas/tags/ValidateMultiArg.h"
#include "fnatlas/tags/ValidateNoArgs.h"
#include "fnatlas/tags/ValidateNumbers.h"
#include "fnatlas/tags/ValidatePath.h"
#include "fnatlas/tags/ValidatePattern.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/ValidateStringIgnoreCase.h"

namespace fnatlas {
namespace {

// The index is the argument's position in the tag; it decides the outcome only in the
// ValidateMultiArg tests, so the others leave it at 0.
bool accepts(ValidateBase& validator, const std::string& value, std::uint64_t index = 0) {
  return validator.validate(TagArgument{value, index});
}

// Starts with the quote that closes the name, so a full message is the prefix, the name and this
// text.
const std::string kInvalidCharacters =
    "' contains invalid characters. Could be two reasons:\n"
    "(1) Registration is not in a standarded doxygen comment block. You will see unexpected characters in the "
    "builtin function name reported in the error message.\n"
    "(2) Invalid name is specified. Builtin function names must begin with an alphabet or underscore, and can "
    "contain letters, numbers or underscores.\n";

TEST(ValidateKorvenNameTest, AcceptsDottedNamesOfLettersDigitsAndUnderscores) {
  struct Case {
    std::string name;
    bool valid;
  };
  // Underscores are judged more strictly in the first part than in later ones: "__plot" is
  // rejected while "pkg.__x" is accepted. A lone "_" and an empty part, as in "pkg..plot", are
  // rejected too.
  const Case cases[] = {
      {"plot", true},   {"_plot", true},  {"plot_", true},        {"pkg.sub.plot", true}, {"pkg._hidden", true},
      {"a1_b2", true},  {"x", true},      {"__plot", false},      {"_1plot", false},      {"1plot", false},
      {".plot", false}, {"plot.", false}, {"pkg..plot", false},   {"pkg.1plot", false},   {"my-plot", false},
      {"", false},      {"_", false},     {"caf\xc3\xa9", false}, {"a b", false},         {"pkg.__x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new validator for each case, since the default text checked next is gone once a value has
    // been validated.
    ValidateKorvenName validator;
    EXPECT_EQ(validator.expectedText(), "The expected argument is NOT a valid KORVEN name.\n");
    EXPECT_EQ(accepts(validator, c.name), c.valid);
    EXPECT_EQ(validator.expectedText(), c.valid ? "" : "Builtin function name '" + c.name + kInvalidCharacters);
  }
}

TEST(ValidateKorvenNameTest, EachPartIsLimitedTo2048Characters) {
  ValidateKorvenName validator;
  const std::string part1500(1500, 'a');
  // 3001 characters in total, yet accepted, because the limit counts each part between dots and
  // not the whole name.
  EXPECT_TRUE(accepts(validator, part1500 + "." + part1500));
  EXPECT_TRUE(accepts(validator, std::string(2048, 'a')));

  const std::string tooLong(2049, 'b');
  EXPECT_FALSE(accepts(validator, tooLong));
  EXPECT_EQ(validator.expectedText(),
            "Builtin function name " + tooLong + " exceeds the maximum number of allowed characters.\n");

  // Both over-long parts are named; the expression is not tried, so the hyphen is not mentioned.
  EXPECT_FALSE(accepts(validator, tooLong + ".ok." + tooLong + "-"));
  // The validator had already failed on one over-long name above. Two messages and not three show
  // that its text starts afresh with each value.
  EXPECT_EQ(validator.expectedText(),
            "Builtin function name " + tooLong + " exceeds the maximum number of allowed characters.\n" +
                "Builtin function name " + tooLong + "- exceeds the maximum number of allowed characters.\n");
}

TEST(ValidateKorvenNameTest, LongDottedNamesAreCheckedWithoutDeepRecursion) {
  // Builds 20001 parts, about 209,000 characters, so a check whose recursion grew with the length
  // of the name would risk running out of stack.
  std::string name = "pkg";
  for (int i = 0; i < 20000; ++i) {
    name += ".part_" + std::to_string(i);
  }
  ValidateKorvenName validator;
  EXPECT_TRUE(accepts(validator, name));
  // The hyphen is the very last character, so the whole name has to be read before it can be
  // rejected.
  EXPECT_FALSE(accepts(validator, name + "-"));
}

TEST(ValidateNumbersTest, SignedRangeWithUnboundedMaximum) {
  const std::string range = "The expected values must be in the range [-1, 4294967295]\n";
  struct Case {
    std::string value;
    bool accepted;
    std::string explanation;  // before the range line
  };
  // A rejected value that was read as a number, such as "-2", gets the range line alone. Otherwise
  // the explanation quotes what is left after the digits: nothing for "2147483648", which does not
  // fit a signed 32-bit integer, and "rest" for "99999999999rest". With no digits to read, as in
  // "-", the whole text is quoted.
  const Case cases[] = {
      {"-1", true, ""},
      {"0", true, ""},
      {"2147483647", true, ""},
      {"7x", true, ""},  // reading stops at the letter
      {"-2", false, ""},
      {"abc", false, "Unsupported argument type found: abc.\n"},
      {"-", false, "Unsupported argument type found: -.\n"},
      {"+3", false, "Unsupported argument type found: +3.\n"},
      {" 3", false, "Unsupported argument type found:  3.\n"},
      {"", false, "Unsupported argument type found: .\n"},
      {"2147483648", false, "Unsupported argument type found: .\n"},
      {"99999999999rest", false, "Unsupported argument type found: rest.\n"},
      {"-2147483649", false, "Unsupported argument type found: .\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Built anew for each case, or the explanations of earlier cases would pile up in the text.
    ValidateNumbers validator(-1, 4294967295U);
    EXPECT_EQ(accepts(validator, c.value), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(validator.expectedText(), c.explanation + range);
    }
  }
}

TEST(ValidateNumbersTest, DiagnosticsAccumulate) {
  ValidateNumbers validator(0, 4294967295U);
  EXPECT_FALSE(accepts(validator, "-1"));
  EXPECT_FALSE(accepts(validator, "x"));
  const std::string range = "The expected values must be in the range [0, 4294967295]\n";
  // "-1" was read as a number and is merely out of range, so only "x" leaves a line of its own.
  EXPECT_EQ(validator.expectedText(), "Unsupported argument type found: x.\n" + range);
  // Asking for the text changes it: each call appends the range line again, so a caller that wants
  // it once must call once.
  EXPECT_EQ(validator.expectedText(), "Unsupported argument type found: x.\n" + range + range);

  ValidateNumbers small(2, 5);
  // 6 is rejected and 5 accepted, so the upper bound belongs to the range.
  EXPECT_FALSE(accepts(small, "6"));
  EXPECT_TRUE(accepts(small, "5"));
  EXPECT_EQ(small.expectedText(), "The expected values must be in the range [2, 5]\n");
}

TEST(ValidateMultiArgTest, OneValidatorPerPosition) {
  ValidateMultiArg validator({std::make_shared<ValidateString>(std::set<std::string>{"true", "false"}),
                              std::make_shared<ValidateNumbers>(0, 10)});
  // Before any failure there is nothing to explain, and the text is empty.
  EXPECT_EQ(validator.expectedText(), "");
  EXPECT_TRUE(accepts(validator, "true", 0));
  EXPECT_TRUE(accepts(validator, "3", 1));
  EXPECT_TRUE(accepts(validator, "anything", 2));  // beyond the list
  EXPECT_FALSE(accepts(validator, "11", 1));
  EXPECT_FALSE(accepts(validator, "maybe", 0));  // a later failure does not replace the first
  // The text comes from the validator at position 1, which failed first, although position 0
  // failed last.
  EXPECT_EQ(validator.expectedText(), "The expected values must be in the range [0, 10]\n");

  ValidateMultiArg single({std::make_shared<ValidateString>(std::set<std::string>{"a"})});
  // With one validator in the list, index 1 is already past its end, so a value outside the set is
  // accepted.
  EXPECT_TRUE(accepts(single, "whatever", 1));
  EXPECT_FALSE(accepts(single, "b", 0));
  EXPECT_EQ(single.expectedText(), "The expected arguments are: \na");
}

TEST(ValidatePathTest, NamesTheFirstInvalidCharacterOfTheValue) {
  ValidatePath validator("<>|");
  EXPECT_TRUE(accepts(validator, ""));
  EXPECT_TRUE(accepts(validator, "toolbox/plot"));
  // Both '|' and '<' are forbidden. '|' is reported because it comes first in the value, although
  // '<' comes first in the validator's list.
  EXPECT_FALSE(accepts(validator, "a|b<c"));
  EXPECT_EQ(validator.expectedText(), "The path contains the invalid character: '|'.");
  EXPECT_FALSE(accepts(validator, "x>"));
  // The second failure replaces the first message and is not appended to it.
  EXPECT_EQ(validator.expectedText(), "The path contains the invalid character: '>'.");

  ValidatePath anything("");
  EXPECT_TRUE(accepts(anything, "a|b"));
}

TEST(ValidatePatternTest, WholeValueMustMatch) {
  ValidatePattern validator(std::regex("[0-9]+"), "digits only\n");
  EXPECT_TRUE(accepts(validator, "123"));
  // A search would find "123" inside "123a"; the rejection shows that the expression must cover
  // the whole value.
  EXPECT_FALSE(accepts(validator, "123a"));
  EXPECT_EQ(validator.expectedText(), "digits only\n");
}

// A listed value is accepted exactly (ValidateString) or in any case (ValidateStringIgnoreCase); an empty set accepts
// every value, an empty list none.
TEST(ValidateStringTest, ListedValuesExactlyOrInAnyCase) {
  ValidateString booleans({"true", "false"});
  ValidateString anything({});
  ValidateStringIgnoreCase scopes({"Public", "Private", "LegacyPath"});
  ValidateStringIgnoreCase nothing({});
  ValidateNoArgs noRule;
  struct Case {
    const char* validatorName;
    // A reference, so rows share the validators declared above and the texts checked after the
    // loop come from those same objects.
    ValidateBase& validator;
    std::string value;
    bool accepted;
  };
  const Case cases[] = {
      {"booleans", booleans, "true", true},   {"booleans", booleans, "True", false},
      {"empty set", anything, "", true},      {"empty set", anything, "x y", true},
      {"scopes", scopes, "PUBLIC", true},     {"scopes", scopes, "legacypath", true},
      {"scopes", scopes, "Protected", false}, {"empty list", nothing, "", false},
      {"empty list", nothing, "x", false},    {"no rule", noRule, "\xff", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.validatorName) + ": " + c.value);
    EXPECT_EQ(accepts(c.validator, c.value), c.accepted);
  }
  // The values come out in the sorted order of a set, not as they were given.
  EXPECT_EQ(booleans.expectedText(), "The expected arguments are: \nfalse, true");
  // Here the values keep the order and the spelling they were given in.
  EXPECT_EQ(scopes.expectedText(), "The expected arguments are: \nPublic, Private, LegacyPath (case ignored)");
  EXPECT_EQ(noRule.expectedText(), "");
}

}  // namespace
}  // namespace fnatlas
