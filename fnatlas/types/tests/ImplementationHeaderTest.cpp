/*
 * Checks which header is named as the place of a function's or class's implementation, using a
 * main source that includes a header held in memory. A header name comes back when the code must
 * be included to be used, and an empty string when the function can be reached from outside the
 * library. The death tests cover templates and classes for which no header qualifies, and compare
 * the full error text, including file, line and the reason for each declaration.
 */
#include "fnatlas/types/ImplementationHeader.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

const char* const kHeader = R"cc(
void plainFunction(int);
inline int exportedInline(int x) { return x; }
static inline int staticInline(int x) { return x; }
namespace { inline int anonymousInline() { return 1; } }
__attribute__((visibility("hidden"))) inline int hiddenInline() { return 2; }
struct WithMember { int get() const { return 3; } };
template <class T> T declaredTemplate(T);
template <class T> T headerTemplate(T t) { return t; }
struct ForwardOnly;
template <class T> struct Box { T value; };
namespace n { struct InHeader { int x; }; }
#define DEFINE_INLINE(name) static inline int name() { return 4; }
DEFINE_INLINE(macroInline)
)cc";

const char* const kMain = R"cc(#include "impl.h"
void plainFunction(int) {}
template <class T> T declaredTemplate(T t) { return t; }
struct MainClass {};
struct ForwardOnly;
template <> struct Box<char> { char value; };
Box<int> boxOfInt;
Box<char> boxOfChar;
)cc";

// The header's name as the compiler opened it, found next to the main source.
const char* const kHeaderName = "./impl.h";

// The static object is parsed on first use and lives until the program ends, so declarations taken
// from it stay valid in all tests.
const testing::ParsedSource& source() {
  static const testing::ParsedSource parsed(kMain, {{"impl.h", kHeader}});
  return parsed;
}

// Going through a variable's type reaches the specialization itself, such as Box<int>, where a
// lookup of Box by name would find the template.
const clang::CXXRecordDecl* variableClass(const char* variable) {
  return source().variable(variable)->getType()->getAsCXXRecordDecl();
}

// The most recent declaration of a class that is never defined.
const clang::CXXRecordDecl* forwardOnly() {
  clang::ASTContext& context = source().context();
  // The lookup covers the global scope only, and front() relies on the name being declared there.
  const auto found = context.getTranslationUnitDecl()->lookup(&context.Idents.get("ForwardOnly"));
  return llvm::cast<clang::CXXRecordDecl>(found.front())->getMostRecentDecl();
}

// Being inline is not enough: exportedInline yields an empty name, while staticInline,
// anonymousInline and hiddenInline, which cannot be linked from outside, yield the header. A
// template yields it too, as its body is needed for instantiation.
TEST(ImplementationHeaderTest, FunctionHeaders) {
  struct Case {
    const char* function;
    std::string header;
  };
  const Case cases[] = {
      {"plainFunction", ""},   // not inline: the library exports it
      {"exportedInline", ""},  // inline, but visible outside the library
      {"staticInline", kHeaderName},   {"(anonymous namespace)::anonymousInline", kHeaderName},
      {"hiddenInline", kHeaderName},   {"WithMember::get", ""},       // implicitly inline, exported
      {"headerTemplate", kHeaderName}, {"macroInline", kHeaderName},  // the name's spelling lies in the header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(getFunctionImplementationHeader(source().function(c.function)), c.header);
  }
}

// InHeader is found by its definition and Box by its primary template. The implicit instantiation
// Box<int> leads back to that template.
TEST(ImplementationHeaderTest, ClassHeadersAreThoseOfTheDefinitionOrPrimaryTemplate) {
  EXPECT_EQ(getClassImplementationHeader(source().record("n::InHeader")), kHeaderName);
  EXPECT_EQ(getClassImplementationHeader(source().record("Box")), kHeaderName);
  EXPECT_EQ(getClassImplementationHeader(variableClass("boxOfInt")), kHeaderName);
  // An explicit specialization in the main file still names the primary template's header.
  EXPECT_EQ(getClassImplementationHeader(variableClass("boxOfChar")), kHeaderName);
}

// The markers follow the preprocessor's output format, where flag 1 enters a file and flag 2
// returns to one. No marked.h is supplied, so the header can be known only from the marker, and
// its name is returned exactly as the marker spells it.
TEST(ImplementationHeaderTest, LineMarkersPlaceADefinitionInAnIncludedHeader) {
  const testing::ParsedSource preprocessed(R"cc(
# 1 "input.cc"
# 1 "marked.h" 1
static inline int markedInline() { return 5; }
struct Marked {};
# 5 "input.cc" 2
int use = markedInline();
)cc");
  EXPECT_EQ(getFunctionImplementationHeader(preprocessed.function("markedInline")), "marked.h");
  EXPECT_EQ(getClassImplementationHeader(preprocessed.record("Marked")), "marked.h");
}

// The template is declared in the header but has its body in the main source, so neither place can
// serve. The error is located at the declaration passed in: impl.h(8) for the first and
// input.cc(3) for the second.
TEST(ImplementationHeaderDeathTest, TemplateDefinedOnlyInTheMainFile) {
  const auto declarations = source().functions("declaredTemplate");
  ASSERT_EQ(declarations.size(), 2U);
  // From the first declaration only that one is listed.
  EXPECT_FATAL_ERROR(getFunctionImplementationHeader(declarations[0]), MISSING_HEADER_FILE,
                     "impl.h(8): error MISSING_HEADER_FILE:  Cannot determine what header file to include for the "
                     "implementation of template: declaredTemplate\n"
                     "Cannot use the declarations found at:\n"
                     "file: impl.h\treason: not a definition (class definitions and template function bodies are "
                     "required.)\n");
  // From the second declaration the list runs backwards, newest first. The main file is refused
  // although it holds the body, because it is not included by anything, and the header because it
  // holds no body.
  EXPECT_FATAL_ERROR(getFunctionImplementationHeader(declarations[1]), MISSING_HEADER_FILE,
                     "input.cc(3): error MISSING_HEADER_FILE:  Cannot determine what header file to include for the "
                     "implementation of template: declaredTemplate\n"
                     "Cannot use the declarations found at:\n"
                     "file: input.cc\treason: this file is not #included (assumed to not be a header file).\n"
                     "file: impl.h\treason: not a definition (class definitions and template function bodies are "
                     "required.)\n");
}

// MainClass is defined, but only in the main source, so one reason is listed. ForwardOnly has no
// definition at all and is refused twice for the same reason, the newer declaration in the main
// source coming first.
TEST(ImplementationHeaderDeathTest, ClassWithoutUsableDefinition) {
  EXPECT_FATAL_ERROR(getClassImplementationHeader(source().record("MainClass")), MISSING_HEADER_FILE,
                     "input.cc(4): error MISSING_HEADER_FILE:  Cannot determine what header file to include for the "
                     "implementation of template: MainClass\n"
                     "Cannot use the declarations found at:\n"
                     "file: input.cc\treason: this file is not #included (assumed to not be a header file).\n");
  EXPECT_FATAL_ERROR(getClassImplementationHeader(forwardOnly()), MISSING_HEADER_FILE,
                     "input.cc(5): error MISSING_HEADER_FILE:  Cannot determine what header file to include for the "
                     "implementation of template: ForwardOnly\n"
                     "Cannot use the declarations found at:\n"
                     "file: input.cc\treason: not a definition (class definitions and template function bodies are "
                     "required.)\n"
                     "file: impl.h\treason: not a definition (class definitions and template function bodies are "
                     "required.)\n");
}

}  // namespace
}  // namespace fnatlas
