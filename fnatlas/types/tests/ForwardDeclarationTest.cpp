/*
 * Checks the text of generated import declarations, the test for exported functions and the
 * removal of quotes. The first two look up functions by qualified name in a shared source text,
 * while the quote test works on plain strings. All three are driven by tables of input and
 * expected result.
 */
#include "fnatlas/types/ForwardDeclaration.h"

#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

// The functions up to namesAndDefaults vary scope, language linkage and exception specification;
// the ones after it vary linkage and visibility. redeclaredGlobally appears in a namespace and
// globally, but extern "C" makes both declarations name one function.
const char* const kSource = R"cc(
namespace CalderWyn::builtin { struct FlagInput { constexpr FlagInput(const char*) {} }; }
namespace a { namespace b { int f(double) noexcept; } }
extern "C" int cFunction(double) noexcept;
void g();
namespace n { extern "C" { void inBlock(int); } }
namespace a::b { extern "C" int cfn_d(double); }
namespace outer { inline namespace v1 { namespace inner { extern "C" { void inInline(int); } } } }
namespace outer { inline namespace v1 { void plainInInline(); } }
namespace a::b { extern "C" void redeclaredGlobally(int); }
extern "C" void redeclaredGlobally(int);
namespace n { void mayThrow(int) noexcept(false); void throwSpec() throw(); }
struct S {
  static void staticMember();
  void member();
};
typedef void NoexceptFunction() noexcept;
NoexceptFunction throughTypedef;
typedef void PlainFunction();
__attribute__((nothrow)) PlainFunction typedefWithAttribute;
void gnuNothrow() __attribute__((nothrow));
void namesAndDefaults(const int x, double y = 1.0, CalderWyn::builtin::FlagInput f = "\"x\"");

namespace { void anonymous(); }
namespace outer { namespace { void anonymousInside(); } }
static void fileStatic();
__attribute__((visibility("hidden"))) void hidden();
__attribute__((visibility("protected"))) void protectedVisibility();
void exported();
namespace q { void exportedInNamespace(); }
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// An expected value of nullopt means that no declaration is written, as for both members of S: a
// member function cannot be declared outside its class.
struct DeclarationCase {
  const char* function;
  std::optional<std::string> expected;
};

// Scopes are reopened one by one, inline ones marked as such, and closed together at the end, so
// a::b::f ends in "}}". An extern "C" block turns into a prefix on the single function. Parameter
// names and default values are dropped while a top-level const stays. throw() and the nothrow
// attribute both come out as noexcept, noexcept(false) comes out as nothing, and a noexcept that
// stems only from a typedef is not written.
TEST(ForwardDeclarationTest, WritesImportDeclarations) {
  const DeclarationCase cases[] = {
      {"a::b::f", "namespace a { namespace b { DLL_IMPORT_SYM int f(double) noexcept;}}"},
      {"cFunction", "extern \"C\" DLL_IMPORT_SYM int cFunction(double) noexcept;"},
      {"g", "DLL_IMPORT_SYM void g();"},
      {"n::inBlock", "namespace n { extern \"C\" DLL_IMPORT_SYM void inBlock(int);}"},
      {"a::b::cfn_d", "namespace a { namespace b { extern \"C\" DLL_IMPORT_SYM int cfn_d(double);}}"},
      {"outer::inner::inInline",
       "namespace outer { inline namespace v1 { namespace inner { extern \"C\" DLL_IMPORT_SYM void inInline(int);}}}"},
      {"outer::plainInInline", "namespace outer { inline namespace v1 { DLL_IMPORT_SYM void plainInInline();}}"},
      {"redeclaredGlobally", "namespace a { namespace b { extern \"C\" DLL_IMPORT_SYM void redeclaredGlobally(int);}}"},
      {"n::mayThrow", "namespace n { DLL_IMPORT_SYM void mayThrow(int);}"},
      {"n::throwSpec", "namespace n { DLL_IMPORT_SYM void throwSpec() noexcept;}"},
      {"S::staticMember", std::nullopt},
      {"S::member", std::nullopt},
      {"throughTypedef", "DLL_IMPORT_SYM void throughTypedef();"},
      {"typedefWithAttribute", "DLL_IMPORT_SYM void typedefWithAttribute() noexcept;"},
      {"gnuNothrow", "DLL_IMPORT_SYM void gnuNothrow() noexcept;"},
      {"namesAndDefaults", "DLL_IMPORT_SYM void namesAndDefaults(const int, double, CalderWyn::builtin::FlagInput);"},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(writeForwardDeclaration(source().function(c.function)), c.expected);
  }
}

// A static function is refused for its internal linkage although it has no visibility attribute.
// Protected visibility counts as not exported, just like hidden.
TEST(ForwardDeclarationTest, ExportedOnlyWithDefaultVisibilityOutsideAnonymousNamespaces) {
  // Unnamed scopes are looked up by the text Clang prints for them, "(anonymous namespace)".
  const std::pair<const char*, bool> cases[] = {
      {"(anonymous namespace)::anonymous", false},
      {"outer::(anonymous namespace)::anonymousInside", false},
      {"fileStatic", false},
      {"hidden", false},
      {"protectedVisibility", false},
      {"exported", true},
      {"q::exportedInNamespace", true},
  };
  for (const auto& [function, expected] : cases) {
    SCOPED_TRACE(function);
    EXPECT_EQ(isExportedDecl(source().function(function)), expected);
  }
}

// Only one outer pair goes, so a doubly quoted x keeps its inner quotes. A lone quote character
// and a pair of different quotes stay unchanged.
TEST(StripQuotesTest, RemovesOneMatchingPair) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"abc\"", "abc"},   {"'abc'", "abc"}, {"\"\"", ""},           {"\"", "\""},   {"'", "'"},
      {"\"abc'", "\"abc'"}, {"", ""},         {"\"\"x\"\"", "\"x\""}, {"abc", "abc"},
  };
  for (const auto& [text, expected] : cases) {
    // stripQuotes edits its argument in place, so it gets a copy; the original is still needed for
    // the failure message.
    std::string stripped = text;
    stripQuotes(stripped);
    EXPECT_EQ(stripped, expected) << text;
  }
  EXPECT_TRUE(isEmptyText(""));
  // A blank counts as content.
  EXPECT_FALSE(isEmptyText(" "));
}

}  // namespace
}  // namespace fnatlas
