/*
 * Checks the type names produced for a function's parameters and the default texts found for its
 * flag parameters. Each test goes through inputTypes, which looks up a function in the shared
 * source text and passes on template-argument texts and the drop setting. The first test compares
 * both results with a table, and the other two compare complete error messages for signatures that
 * cannot be handled.
 */
#include "fnatlas/types/InputTypeNames.h"

#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

using Texts = std::vector<std::string>;
using Flags = FlagDefaults;

const char* const kSource = R"cc(
namespace CalderWyn::builtin {
struct FlagInput {
  constexpr FlagInput() : text("") {}
  constexpr FlagInput(const char* t) : text(t) {}
  constexpr FlagInput(int) : text("") {}
  constexpr FlagInput(const char* t, const char*) : text(t) {}
  const char* text;
};
}
using CalderWyn::builtin::FlagInput;
constexpr const char* kOn = "on";
constexpr char kOnArray[] = "on";
template <class T> struct Holder {};

void literal(FlagInput f = "on");
void pointerVariable(FlagInput f = kOn);
void construction(FlagInput f = FlagInput("on"));
void five(int a, FlagInput f = 5);
void minusOne(FlagInput f = -1);
void constFlag(const FlagInput f = "on");
void flagReference(const FlagInput& f = "on");
void quoting(FlagInput f = "say \"hi\"\\\n", FlagInput g = "a\0" "1");
void qualifiers(const int x, int a[3]);
void noParameters();
template <class T> void dependent(int a, const T b, void (*c)(T));
template <class T> void holder(Holder<T> h, FlagInput f = "x");

void arrayVariable(FlagInput f = kOnArray);
void twoArguments(int a, FlagInput f = FlagInput("a", "b"));
void noArguments(FlagInput f = FlagInput());
void missing(FlagInput f);
void missingSecond(int a, FlagInput f);
template <class T> void valueDependent(FlagInput f = T::value);

namespace n {
template <class T> void ambiguous(int, void (*)(T));
template <class T, class U = int> void ambiguous(int, void (*)(T));
}
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// The second argument, "impl", is the name that shows up inside decltype(&impl) in the expected
// texts.
InputTypeNames inputTypes(const char* function, const Texts& texts = {}, int drop = 1) {
  return getInputTypeNames(source().function(function), "impl", texts, drop);
}

// The flags pair a parameter's index, counted from zero, with its default text; five has its flag
// second and therefore expects {1, "5"}.
struct InputCase {
  const char* function;
  Texts texts;
  int drop;
  Texts typeNames;
  Flags flags;
};

// With drop 1 a top-level const disappears, with 0 it stays. It stands in front of ordinary types,
// as in "const int", but behind a substituted one, as in "Foo const", which is the order
// spellQualType writes. A flag taken by reference yields a type name but no default.
TEST(InputTypeNamesTest, SpellsParametersAndFindsFlagDefaults) {
  const std::string flag = "CalderWyn::builtin::FlagInput";
  // Stands for the third parameter of dependent, a function pointer. Such a type has no direct
  // spelling, so it is expressed through the signature of the implementation, with the index
  // counted from zero.
  const std::string getArg2 = "CalderWyn::builtin::fnatlas::GetArgType<2,decltype(&impl)>::type";
  // In the quoting case the literal is split after \0 so that the following 1 is not read as part
  // of an octal escape, and the length 3 keeps the text from ending at the NUL.
  const InputCase cases[] = {
      {"literal", {}, 1, {flag}, {{0, "on"}}},
      {"pointerVariable", {}, 1, {flag}, {{0, "on"}}},
      {"construction", {}, 1, {flag}, {{0, "on"}}},
      {"five", {}, 1, {"int", flag}, {{1, "5"}}},
      {"minusOne", {}, 1, {flag}, {{0, "-1"}}},
      {"constFlag", {}, 1, {flag}, {{0, "on"}}},
      {"constFlag", {}, 0, {"const " + flag}, {{0, "on"}}},
      {"flagReference", {}, 1, {"const " + flag + " &"}, {}},
      // Defaults are the evaluated texts, quotes, backslashes, line ends and NULs included.
      {"quoting",
       {},
       1,
       {flag, flag},
       {{0, "say \"hi\"\\\n"},
        {1, std::string("a\0"
                        "1",
                        3)}}},
      {"qualifiers", {}, 1, {"int", "int[3]"}, {}},
      {"qualifiers", {}, 0, {"const int", "int[3]"}, {}},
      {"noParameters", {}, 0, {}, {}},
      {"dependent", {"Foo"}, 1, {"int", "Foo", getArg2}, {}},
      {"dependent", {"Foo"}, 0, {"int", "Foo const", getArg2}, {}},
      {"holder", {"Foo"}, 0, {"Holder<Foo>", flag}, {{1, "x"}}},
  };
  for (const InputCase& c : cases) {
    // The trace includes drop because some functions appear twice and differ only in that value.
    SCOPED_TRACE(std::string(c.function) + " drop " + std::to_string(c.drop));
    const InputTypeNames names = inputTypes(c.function, c.texts, c.drop);
    EXPECT_EQ(names.typeNames, c.typeNames);
    EXPECT_EQ(names.flagDefaults, c.flags);
  }
}

// The messages tell three situations apart: no default at all, a default that yields no text, as
// with the array variable, and a default expression that is not evaluated, such as a construction
// with two arguments or none. Argument numbers count from zero here, so missingSecond reports #1.
TEST(InputTypeNamesTest, FlagWithoutUsableDefaultIsFatal) {
  // Begins with the closing parenthesis because each expectation puts the file name and its own
  // line number in front.
  const std::string prefix = "): error UNSUPPORTED_SIGNATURE_TYPE:  qvBuiltinFunction: ";
  const std::string nonEmpty =
      "CalderWyn::builtin::FlagInput arguments must be assign a non-empty default constexpr string.  Argument #";
  const std::string noDefault =
      "CalderWyn::builtin::FlagInput arguments must be assign a default constexpr string.  Argument #";
  const std::string notEvaluable =
      "Could not evaluate default value of CalderWyn::builtin::FlagInput argument as constexpr: ";
  EXPECT_FATAL_ERROR(inputTypes("arrayVariable"), 7, "input.cc(29" + prefix + nonEmpty + "0 is missing a default.\n");
  EXPECT_FATAL_ERROR(inputTypes("twoArguments"), 7, "input.cc(30" + prefix + notEvaluable + "FlagInput(\"a\", \"b\")");
  EXPECT_FATAL_ERROR(inputTypes("noArguments"), 7, "input.cc(31" + prefix + notEvaluable + "FlagInput()");
  EXPECT_FATAL_ERROR(inputTypes("missing"), 7, "input.cc(32" + prefix + noDefault + "0 is missing a default.\n");
  EXPECT_FATAL_ERROR(inputTypes("missingSecond"), 7, "input.cc(33" + prefix + noDefault + "1 is missing a default.\n");
  // Never evaluated as a constant: a value-dependent default is reported, not handed to the evaluator.
  EXPECT_FATAL_ERROR(inputTypes("valueDependent"), 7, "input.cc(34" + prefix + notEvaluable + "T::value");
}

// Both overloads take the same parameters and differ only in their template parameters, so
// decltype(&n::ambiguous<>) cannot select one. The function pointer at index 1 is reported as #2.
// The message carries the reason spellType gives for function pointers and then lists each
// candidate with the line and column of its name.
TEST(InputTypeNamesTest, AmbiguousDecltypeOfAnArgumentCountsFromOne) {
  EXPECT_FATAL_ERROR(
      inputTypes("n::ambiguous", {}, 1), 18,
      "input.cc(37): error AMBIGUOUS_TEMPLATE_FUNCTION:  Cannot determine the type of argument #2 of "
      "template function.\nunsupported type: function pointer\nrequires decltype(&n::ambiguous<>) to not be "
      "ambiguous.\nBut it could be any of these:\n"
      "input.cc:37:25:\tvoid n::ambiguous<T>(int,void (*)(T))\n"
      "input.cc:38:40:\tvoid n::ambiguous<T,U>(int,void (*)(T))\n\n");
}

}  // namespace
}  // namespace fnatlas
