/*
 * Checks how a Clang type that depends on template parameters is turned into source text once each
 * parameter has a replacement text. Function parameters from one shared in-memory parse supply the
 * types, and the replacement texts are matched to template parameters by position. Supported forms
 * are compared with exact spellings, while unsupported ones must throw std::invalid_argument with
 * a known message. The last test follows the logging wrapper substituteTemplateArguments through
 * one success and one failure and reads back the log file.
 */
#include "fnatlas/types/TypeSpelling.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/base/VerboseLog.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

const char* const kSource = R"cc(
namespace std {
template <class T> struct allocator {};
template <class T, class A = allocator<T>> struct vector { using value_type = T; };
template <class A, class B> struct pair {};
}
template <int N> struct Fixed {};

template <class T> void plain(T);
template <class T> void constRef(const T&);
template <class T> void constPointer(T* const);
template <class T> void array(T[4]);
template <class T> void constVolatile(const volatile T);
template <class T> void forwarding(T&&);
template <class T> void lvalueRef(T&);
template <class T> void vectorOfT(std::vector<T, std::allocator<T>>);
template <class T> void globalVector(::std::vector<T>);
template <class T> void valueType(typename T::value_type);
template <class T> void nested(typename T::U::V);
template <class T> void rebound(typename T::template rebind<T>);
template <class T> void pairWithInt(std::pair<T, int>);
template <class T> void fixedSize(std::pair<T, Fixed<-3>>);
template <class T> void functionPointer(void (*)(T));
template <class T> void dependentDecltype(decltype(T()));
template <class T> void secondParameter(T, T*);
template <class A, class B> void twoParameters(std::pair<B, A>);

void target(int);
auto deducedFunctionPointer = &target;
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// Returns the type as written, before the language turns an array parameter into a pointer. With
// the adjusted type, `T[4]` would arrive as `T*` and the array case could not be tested.
clang::QualType firstParameterType(const char* function) {
  return source().function(function)->getParamDecl(0)->getOriginalType();
}

struct SpellCase {
  const char* function;
  std::vector<std::string> texts;
  const char* expected;
};

TEST(TypeSpellingTest, SpellsDependentParameterTypes) {
  // The spelling follows the source: `globalVector` keeps its leading `::` and gains no default
  // allocator argument. Some details do change: the array bound is dropped, blanks around a
  // replacement text are trimmed, and `template` disappears before `rebind`. References collapse
  // as in C++, so `T&&` with "Bar&" gives "Bar&". For `std::pair<B, A>` with "Foo" and "Bar", B is
  // the second parameter, which gives "std::pair<Bar,Foo>".
  const SpellCase cases[] = {
      {"plain", {"Foo"}, "Foo"},
      {"plain", {" Foo \t"}, "Foo"},
      {"constRef", {"Foo"}, "Foo const&"},
      {"constPointer", {"Foo"}, "Foo* const"},
      {"array", {"Foo"}, "Foo[]"},
      {"constVolatile", {"Foo"}, "Foo volatile const"},
      {"forwarding", {"Bar&"}, "Bar&"},
      {"forwarding", {"Bar"}, "Bar&&"},
      {"lvalueRef", {"Bar&&"}, "Bar&"},
      {"vectorOfT", {"Foo"}, "std::vector<Foo,std::allocator<Foo>>"},
      {"globalVector", {"Foo"}, "::std::vector<Foo>"},
      {"valueType", {"Foo"}, "typename Foo::value_type"},
      {"nested", {"Foo"}, "typename Foo::U::V"},
      {"rebound", {"Foo"}, "typename Foo::rebind<Foo>"},
      {"fixedSize", {"Foo"}, "std::pair<Foo,Fixed<-3>>"},
      {"twoParameters", {"Foo", "Bar"}, "std::pair<Bar,Foo>"},
  };
  for (const SpellCase& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(spellQualType(firstParameterType(c.function), source().context(), c.texts), c.expected);
  }
  // Needs its own lookup because the helper above reads just the first parameter.
  const clang::QualType second = source().function("secondParameter")->getParamDecl(1)->getOriginalType();
  EXPECT_EQ(spellQualType(second, source().context(), {"Foo"}), "Foo*");
}

struct UnsupportedCase {
  const char* function;
  std::vector<std::string> texts;
  const char* whatPrefix;
};

TEST(TypeSpellingTest, ThrowsForUnsupportedForms) {
  // A template parameter without a text is an error: `twoParameters` gets a text for A but none
  // for B. The entry ending in a line break pins the whole number, since the comparison checks
  // just the start of the message.
  const UnsupportedCase cases[] = {
      {"plain", {}, "unsupported type: null TemplateTypeParmDecl"},
      {"twoParameters", {"Foo"}, "unsupported type: null TemplateTypeParmDecl"},
      {"pairWithInt", {"Foo"}, "unsupported type: 13\n"},
      {"functionPointer", {"Foo"}, "unsupported type: function pointer"},
      {"dependentDecltype", {"Foo"}, "unsupported type: template dependent decltype"},
  };
  for (const UnsupportedCase& c : cases) {
    SCOPED_TRACE(c.function);
    try {
      spellQualType(firstParameterType(c.function), source().context(), c.texts);
      // Reached when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& unsupported) {
      EXPECT_TRUE(std::string(unsupported.what()).starts_with(c.whatPrefix)) << unsupported.what();
    }
  }
}

TEST(TypeSpellingTest, AutoDeducedToFunctionPointerIsUnsupported) {
  const clang::QualType type = source().variable("deducedFunctionPointer")->getType();
  // EXPECT_THROW checks the exception type but not its message, so the inner handler compares the
  // text and then rethrows. Without the rethrow the outer check would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          spellQualType(type, source().context(), {});
        } catch (const std::invalid_argument& unsupported) {
          EXPECT_STREQ(unsupported.what(), "unsupported type: function pointer");
          throw;
        }
      },
      std::invalid_argument);
}

TEST(TypeSpellingTest, NullTypesAreUnsupported) {
  // Turns the outcome into text, so that a call that does not throw shows up as a plain mismatch
  // against the expected message.
  const auto whatOf = [](auto spell) -> std::string {
    try {
      spell();
    } catch (const std::invalid_argument& unsupported) {
      return unsupported.what();
    }
    return "no exception";
  };
  EXPECT_EQ(whatOf([] { spellQualType({}, source().context(), {}); }), "unsupported type: empty qualtype");
  EXPECT_EQ(whatOf([] { substituteTemplateArguments({}, source().context(), {}); }), "null QualType");
}

TEST(TagKeywordTest, SpellsEveryKeywordWithItsBlank) {
  // The trailing blank lets a keyword be put directly before a name, and None yields an empty text
  // so that nothing is added.
  const std::pair<clang::ElaboratedTypeKeyword, const char*> cases[] = {
      {clang::ElaboratedTypeKeyword::Struct, "struct "}, {clang::ElaboratedTypeKeyword::Interface, "__interface "},
      {clang::ElaboratedTypeKeyword::Union, "union "},   {clang::ElaboratedTypeKeyword::Class, "class "},
      {clang::ElaboratedTypeKeyword::Enum, "enum "},     {clang::ElaboratedTypeKeyword::Typename, "typename "},
      {clang::ElaboratedTypeKeyword::None, ""},
  };
  for (const auto& [keyword, text] : cases) {
    EXPECT_STREQ(spellTagKeyword(keyword), text);
  }
  EXPECT_THROW(spellTagKeyword(static_cast<clang::ElaboratedTypeKeyword>(99)), std::invalid_argument);
}

TEST(TypeSpellingTest, SubstitutionWritesOneVerboseLogLine) {
  const std::string logPath = ::testing::TempDir() + "type-spelling.log";
  openVerboseLog(logPath);
  // The first call succeeds and logs the original and the new spelling. The second has no text for
  // T, so it logs the reason as a warning and still throws to the caller.
  EXPECT_EQ(substituteTemplateArguments(firstParameterType("constRef"), source().context(), {"Foo"}), "Foo const&");
  EXPECT_THROW(substituteTemplateArguments(firstParameterType("plain"), source().context(), {}), std::invalid_argument);
  // Comes before the file is read, as the comparison below expects both lines to be in it.
  resetVerboseLogForTesting();

  std::ifstream log(logPath);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str(),
            "INFO: template: substituting \"const T &\" as \"Foo const&\"\n"
            "WARNING: template: unable to substitute T because: unsupported type: null TemplateTypeParmDecl\n");
}

}  // namespace
}  // namespace fnatlas
