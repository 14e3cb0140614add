/*
 * Parses a small C++ source in memory and checks what getOutputTypeNames reports as the return
 * type of its functions. The tests look up a function by qualified name in one shared parse, then
 * pass its declaration, an implementation name and texts for its template parameters. They cover
 * types that can be spelled, the fallback to a decltype expression, the fatal error when that
 * decltype is ambiguous, and the text of one candidate in that error.
 */
#include "fnatlas/types/OutputTypeNames.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/types/DecltypeAmbiguity.h"

namespace fnatlas {
namespace {

using Texts = std::vector<std::string>;

// The literal starts with a line break, so `namespace std` is on the second line of input.cc and
// the first `overloaded` on the eighteenth. Expected messages below contain such positions, and an
// added or removed line shifts them.
const char* const kSource = R"cc(
namespace std {
template <class C> struct basic_string {};
using string = basic_string<char>;
template <class T> struct vector {};
}
typedef void Nothing;

void returnsVoid();
Nothing returnsVoidTypedef();
void* returnsPointer();
const std::string& returnsString();
template <class T> T returnsT(T);
template <class T> std::vector<T> returnsVector();
template <class T> void (*returnsFunctionPointer())(T);

namespace a {
template <class T> T overloaded(T);
template <class T, class U = int> T overloaded(T, U);
template <class T> T overloaded(T);
int overloaded(int);
template <class T> T unique(T);
template <class T> T unique(T);
int unique(int);
template <class T, class U> T two(T, U);
}
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

struct OutputCase {
  const char* function;
  Texts texts;
  // A void return gives an empty list, also when void is reached through a typedef.
  Texts expected;
};

TEST(OutputTypeNamesTest, SpellsReturnTypes) {
  // With "Foo" for T, `returnsT` gives "Foo"; without a text it falls back to a type computed from
  // `decltype(&impl)`. A returned function pointer takes that fallback even though T has a text.
  const OutputCase cases[] = {
      {"returnsVoid", {}, {}},
      {"returnsVoidTypedef", {}, {}},
      {"returnsPointer", {}, {"void *"}},
      {"returnsString", {}, {"const std::basic_string<char> &"}},
      {"returnsT", {"Foo"}, {"Foo"}},
      {"returnsT", {}, {"::CalderWyn::builtin::fnatlas::GetReturnType<decltype(&impl)>::type"}},
      {"returnsVector", {"Foo"}, {"std::vector<Foo>"}},
      {"returnsFunctionPointer", {"Foo"}, {"::CalderWyn::builtin::fnatlas::GetReturnType<decltype(&impl)>::type"}},
      // Another template of the name takes a different number of template arguments, and neither an ordinary
      // overload nor a redeclaration of the implementation counts.
      {"a::unique", {}, {"::CalderWyn::builtin::fnatlas::GetReturnType<decltype(&impl)>::type"}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(getOutputTypeNames(source().function(c.function), "impl", c.texts), c.expected);
  }
}

TEST(OutputTypeNamesTest, AmbiguousDecltypeIsFatal) {
  // Four declarations share this name, but one repeats the first template and one is an ordinary
  // function, which leaves two candidates.
  EXPECT_FATAL_ERROR(getOutputTypeNames(source().function("a::overloaded"), "impl", {}), 18,
                     "input.cc(18): error AMBIGUOUS_TEMPLATE_FUNCTION:  Cannot determine the return type of template "
                     "function.\n"
                     "unsupported type: null TemplateTypeParmDecl\n"
                     "requires decltype(&a::overloaded<>) to not be ambiguous.\n"
                     "But it could be any of these:\n"
                     "input.cc:18:22:\tT a::overloaded<T>(T)\n"
                     "input.cc:19:37:\tT a::overloaded<T,U>(T,U)\n\n");
}

TEST(OutputTypeNamesTest, CandidateLineNamesTemplateParametersAndWrittenParameterTypes) {
  const clang::FunctionDecl* two = source().function("a::two");
  std::ostringstream line;
  printCandidate(line, two, two->getASTContext(), two->getASTContext().getPrintingPolicy());
  EXPECT_EQ(line.str(), "input.cc:25:31:\tT a::two<T,U>(T,U)");
}

}  // namespace
}  // namespace fnatlas
