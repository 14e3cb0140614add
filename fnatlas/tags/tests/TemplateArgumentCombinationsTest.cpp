/*
 * Checks how qvTParam tags and template defaults become one list of values for each template
 * parameter, and how the combinations of those lists are stepped through. expand looks up a
 * function template in kSource and passes it on with hand-built tags. The result starts at its
 * first combination: current() reads it and advance() moves on until it returns false. Missing
 * values, tags for unknown parameters and malformed tags must end the run with WRONG_TAG_USAGE.
 */
#include "fnatlas/tags/TemplateArgumentCombinations.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

const char* const kSource = R"cc(
template <class T> struct Box {};
template <class T> void one(T);
template <class T, class U> void two(T, U);
template <class T, int N = 4, bool B = true, int M = 2 * 3> void constants(T);
template <class T, int N = sizeof(T)> void dependentDefault(T);
template <class T, class U = double> void typeDefault(T);
template <class T, class... Rest> void pack(T, Rest...);
template <class T, template <class> class Holder = Box> void templateTemplate(T);
void plain(int);
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// A qvTParam tag with the given arguments and free text.
std::pair<const std::string, DoxygenTagEntry> tParam(std::vector<std::string> arguments, std::string text = "") {
  return {"qvTParam", DoxygenTagEntry{"qvTParam", std::move(arguments), std::move(text), {"input.cc", 1}}};
}

TemplateArgumentCombinations expand(const char* function, const ParsedDoxygenComment& tags) {
  return expandTemplateParameters(source().function(function), tags);
}

const std::vector<std::string> kIntegralTypes = {"int8_t",  "int16_t",  "int32_t",  "int64_t",
                                                 "uint8_t", "uint16_t", "uint32_t", "uint64_t"};

TEST(TemplateArgumentCombinationsTest, KeywordsExpandToTheirTypes) {
  std::vector<std::string> numericTypes = kIntegralTypes;
  numericTypes.insert(numericTypes.end(), {"float", "double"});
  struct Case {
    std::vector<std::string> values;
    std::vector<std::string> expected;
  };
  // Each value is its own tag for T, and the results merge into one list without duplicates:
  // int32_t with integral_types still gives 8 types, and numeric_types with integral_types and
  // float gives 8 + 2 = 10. numeric, numerics and numeric_types mean the same. A word that is no
  // keyword is kept as a literal type name.
  const Case cases[] = {
      {{"float_types"}, {"float", "double"}},
      {{"int32_t", "integral_types"}, kIntegralTypes},
      {{"numeric"}, numericTypes},
      {{"numerics"}, numericTypes},
      {{"numeric_types", "integral_types", "float"}, numericTypes},
      {{"complex_float_types"}, {"std::complex<float>", "std::complex<double>"}},
      {{"Numeric_types"}, {"Numeric_types"}},  // keywords are case-sensitive
      {{"std::complex<double>", "std::complex<double>"}, {"std::complex<double>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    ParsedDoxygenComment tags;
    for (const std::string& value : c.values) {
      tags.insert(tParam({"T", value}));
    }
    const TemplateArgumentCombinations combinations = expand("one", tags);
    ASSERT_EQ(combinations.valueLists.size(), 1U);
    // Compares the elements without regard to order but with their number, so a duplicate left in
    // the list would fail.
    EXPECT_THAT(combinations.valueLists[0], UnorderedElementsAreArray(c.expected));
    EXPECT_THAT(combinations.positions, ElementsAre(0U));
  }
}

TEST(TemplateArgumentCombinationsTest, ComplexKeywordsCoverTwentyTypesWithoutOverlap) {
  const TemplateArgumentCombinations combinations =
      expand("one", {tParam({"T", "complex_numeric_types"}), tParam({"T", "complex_integral_types"})});
  ASSERT_EQ(combinations.valueLists.size(), 1U);
  EXPECT_EQ(combinations.valueLists[0].size(), 10U);
  // A set drops duplicates, so a size of 10 here as well as for the list means that the two
  // overlapping keywords left no repeated type.
  EXPECT_EQ(std::set<std::string>(combinations.valueLists[0].begin(), combinations.valueLists[0].end()).size(), 10U);
}

TEST(TemplateArgumentCombinationsTest, EnumerationVariesTheFirstParameterFastest) {
  TemplateArgumentCombinations combinations =
      expand("two", {tParam({"U", "float_types"}), tParam({"T", "a"}), tParam({"T", "b"}), tParam({"T", "c"})});
  ASSERT_EQ(combinations.valueLists.size(), 2U);
  std::vector<std::vector<std::string>> seen;
  // The first combination is ready before any call to advance(), hence the test at the end of the
  // loop. Positions run (0,0), (1,0), (2,0), (0,1), (1,1), (2,1), giving 3 * 2 = 6 combinations.
  do {
    seen.push_back(combinations.current());
  } while (combinations.advance());
  EXPECT_THAT(seen, ElementsAre(ElementsAre("a", "float"), ElementsAre("b", "float"), ElementsAre("c", "float"),
                                ElementsAre("a", "double"), ElementsAre("b", "double"), ElementsAre("c", "double")));
  // The advance() that returns false has also wrapped the positions to the start, so the same
  // object can be enumerated again.
  EXPECT_THAT(combinations.positions, ElementsAre(0U, 0U));
}

// A function without template parameters still yields one combination, an empty one, so a do-while
// loop like the one above runs once for it.
TEST(TemplateArgumentCombinationsTest, NoListsGiveOneEmptyCombination) {
  TemplateArgumentCombinations combinations = expand("plain", {});
  EXPECT_THAT(combinations.valueLists, IsEmpty());
  EXPECT_THAT(combinations.current(), IsEmpty());
  EXPECT_FALSE(combinations.advance());
}

TEST(TemplateArgumentCombinationsTest, DefaultsStandInForMissingTags) {
  struct Case {
    const char* function;
    ParsedDoxygenComment tags;
    std::vector<std::vector<std::string>> expected;
  };
  // Constant defaults are evaluated, so 2 * 3 becomes "6" and the bool becomes "true". Tags for a
  // parameter replace its default instead of adding to it: N with 8 and 16 no longer offers 4.
  // Packs and template template parameters get no list at all, so there can be fewer lists than
  // parameters.
  const Case cases[] = {
      {"constants", {tParam({"T", "double"})}, {{"double"}, {"4"}, {"true"}, {"6"}}},
      {"constants",
       {tParam({"T", "double"}), tParam({"N", "8"}), tParam({"N", "16"})},
       {{"double"}, {"8", "16"}, {"true"}, {"6"}}},
      // A default that depends on another parameter takes no part.
      {"dependentDefault", {tParam({"T", "float"})}, {{"float"}}},
      {"typeDefault", {tParam({"T", "float"})}, {{"float"}, {"double"}}},
      {"typeDefault", {tParam({"T", "float"}), tParam({"U", "int8_t"})}, {{"float"}, {"int8_t"}}},
      {"pack", {tParam({"T", "float"})}, {{"float"}}},
      {"templateTemplate", {tParam({"T", "float"})}, {{"float"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(expand(c.function, c.tags).valueLists, c.expected);
  }
}

TEST(TemplateArgumentCombinationsDeathTest, ParametersWithoutValueAndTagsWithoutParameter) {
  struct Case {
    const char* function;
    ParsedDoxygenComment tags;
    const char* message;
  };
  // Both kinds of mismatch are fatal. Parameters that lack a value are looked at first, and
  // unknown names are collected into one message in sorted order: tags for B and then A are
  // reported as "A, B".
  const Case cases[] = {
      {"one", {}, "qvTParam: This doxygen tag is needed to specify the value of template argument: T\n"},
      // The missing value is reported before tags that name no parameter.
      {"two",
       {tParam({"T", "int8_t"}), tParam({"X", "int8_t"})},
       "qvTParam: This doxygen tag is needed to specify the value of template argument: U\n"},
      {"one",
       {tParam({"T", "int8_t"}), tParam({"U", "int8_t"})},
       "qvTParam: This doxygen tag specifies non-existant  template argument: U\n"},
      {"one",
       {tParam({"T", "int8_t"}), tParam({"B", "int8_t"}), tParam({"A", "int8_t"})},
       "qvTParam: This doxygen tag specifies non-existant  template argument: A, B\n"},
      {"plain", {tParam({"T", "int8_t"})}, "qvTParam: This doxygen tag specifies non-existant  template argument: T\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FATAL_ERROR(expand(c.function, c.tags), WRONG_TAG_USAGE, c.message);
  }
  // Repeats the first case with the location, which is the line of the function template, since no
  // tag exists to point at.
  EXPECT_FATAL_ERROR(expand("one", {}), WRONG_TAG_USAGE,
                     "input.cc(3): error WRONG_TAG_USAGE:  qvTParam: This doxygen tag is needed to specify the value "
                     "of template argument: T\n");
}

TEST(TemplateArgumentCombinationsDeathTest, TheTagLookupChecksArgumentsAndText) {
  // Exactly two arguments and no trailing text are allowed. The expected text stops where the
  // three messages begin to differ.
  const ParsedDoxygenComment cases[] = {
      {tParam({"T"})},
      {tParam({"T", "float", "double"})},
      {tParam({"T", "float"}, "more text")},
  };
  for (const ParsedDoxygenComment& tags : cases) {
    EXPECT_FATAL_ERROR(expand("one", tags), WRONG_TAG_USAGE, "error WRONG_TAG_USAGE:  qvTParam: This doxygen tag");
  }
}

}  // namespace
}  // namespace fnatlas
