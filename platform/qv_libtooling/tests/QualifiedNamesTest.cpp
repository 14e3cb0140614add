/*
 * Tests name formatting and the base class search on small C++ sources that Clang parses in
 * memory. A helper builds the syntax tree, another gathers the matching declarations from it, and
 * table-driven cases check the resulting strings or answers. The tree has to stay alive while its
 * declarations are in use.
 */
#include "qv_libtooling/QualifiedNames.h"

#include <clang/AST/ASTContext.h>
#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

#include "qv_libtooling/IsDerivedFrom.h"

namespace qv_libtooling {
namespace {

using namespace clang::ast_matchers;

// The result may be null, so each test asserts it before use.
std::unique_ptr<clang::ASTUnit> parse(const std::string& code) {
  return clang::tooling::buildASTFromCodeWithArgs(code, {"-std=c++20", "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR});
}

// Binds each match under one identifier and returns the nodes in match order. The pointers belong
// to the tree; Node must be a type the matcher yields, since getNodeAs gives null for another
// type.
template <class Node, class Matcher>
std::vector<const Node*> findAll(clang::ASTUnit& ast, const Matcher& matcher) {
  std::vector<const Node*> found;
  for (const BoundNodes& bound : match(matcher.bind("node"), ast.getASTContext())) {
    found.push_back(bound.getNodeAs<Node>("node"));
  }
  return found;
}

// method, twice and plain each appear as a declaration and a separate definition, so their names
// can be compared across redeclarations. The variable box makes Clang instantiate Box<int>, which
// supplies the specialization.
constexpr const char* kCode = R"(
namespace outer { namespace inner {
struct Holder { static int method(int); };
template <class T> T twice(T);
template <class T> T twice(T value) { return value + value; }
void plain();
template <class T> struct Box {};
using IntBox = Box<int>;
} }
int outer::inner::Holder::method(int x) { return x; }
void outer::inner::plain() {}
outer::inner::IntBox box;
)";

TEST(QualifiedNames, AllDeclarationsOfAFunctionGiveOneName) {
  const auto ast = parse(kCode);
  ASSERT_TRUE(ast);
  struct Case {
    std::string name;
    std::vector<std::string> templateArguments;
    std::string expected;
  };
  // The argument texts are appended as given: twice has a single template parameter, yet {"int",
  // "3"} is accepted and gives "twice<int, 3>".
  const Case cases[] = {
      {"method", {}, "outer::inner::Holder::method"}, {"twice", {}, "outer::inner::twice"},
      {"twice", {"int"}, "outer::inner::twice<int>"}, {"twice", {"int", "3"}, "outer::inner::twice<int, 3>"},
      {"plain", {}, "outer::inner::plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto functions = findAll<clang::FunctionDecl>(*ast, functionDecl(hasName(c.name)));
    ASSERT_GE(functions.size(), 2u);  // declaration and definition
    for (const clang::FunctionDecl* function : functions) {
      EXPECT_EQ(getFullyQualifiedFuncName(*function, c.templateArguments), c.expected);
    }
  }
}

TEST(QualifiedNames, FullyQualifiedNameSpellsSpecializationArguments) {
  const auto ast = parse(kCode);
  ASSERT_TRUE(ast);
  const auto specializations =
      findAll<clang::ClassTemplateSpecializationDecl>(*ast, classTemplateSpecializationDecl(hasName("Box")));
  ASSERT_EQ(specializations.size(), 1u);
  // Only the longer form tells specializations apart; the plain one is the same for every Box.
  EXPECT_EQ(getQualifiedName(*specializations[0]), "outer::inner::Box");
  EXPECT_EQ(getFullyQualifiedName(*specializations[0]), "outer::inner::Box<int>");
  const auto aliases = findAll<clang::TypeAliasDecl>(*ast, typeAliasDecl(hasName("IntBox")));
  ASSERT_EQ(aliases.size(), 1u);
  // An alias keeps its own name and is not replaced by the Box<int> it stands for.
  EXPECT_EQ(getFullyQualifiedName(*aliases[0]), "outer::inner::IntBox");
}

TEST(IsDerivedFrom, FollowsPublicBasesAndAsksAboutIncompleteOnes) {
  const auto ast = parse(R"(
namespace CalderWyn::ozk { struct OzkObject {}; }
struct Incomplete;
struct Direct : CalderWyn::ozk::OzkObject {};
struct Indirect : Direct {};
struct PrivatelyIndirect : private Direct {};
class DefaultPrivate : CalderWyn::ozk::OzkObject {};
struct ProtectedDirect : protected CalderWyn::ozk::OzkObject {};
template <class T> struct Wrapper : T {};
struct ViaTemplate : Wrapper<Direct> {};
struct Unrelated {};
template <class T> struct Dependent : T {};
)");
  ASSERT_TRUE(ast);
  const auto exactMatch = [](const std::string& a, const std::string& b) { return a == b; };
  struct Case {
    std::string cls;
    // The handler's reply is part of each case, so a true reply combined with a false result and
    // no calls proves that the handler was not consulted.
    bool incompleteAnswer;
    bool expected;
    int incompleteCalls;
  };
  // ViaTemplate succeeds through Wrapper<Direct>, then Direct. DefaultPrivate fails because a
  // class inherits privately unless told otherwise. The base of Dependent is a template parameter
  // that names no class, so it is skipped without a call. Incomplete returns whatever the handler
  // answers, and OzkObject is not derived from itself.
  const Case cases[] = {
      {"Direct", false, true, 0},          {"Indirect", false, true, 0},
      {"ViaTemplate", false, true, 0},     {"PrivatelyIndirect", false, false, 0},
      {"DefaultPrivate", false, false, 0}, {"ProtectedDirect", false, false, 0},
      {"Unrelated", true, false, 0},       {"Dependent", true, false, 0},
      {"Incomplete", false, false, 1},     {"Incomplete", true, true, 1},
      {"OzkObject", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // Clang places an implicit record with the same name inside each class; leaving those out
    // makes the first match the class as written.
    const auto classes = findAll<clang::CXXRecordDecl>(*ast, cxxRecordDecl(hasName(c.cls), unless(isImplicit())));
    ASSERT_FALSE(classes.empty());
    int calls = 0;
    std::string text;
    const bool derived =
        isDerivedFrom(classes.front(), "CalderWyn::ozk::OzkObject", exactMatch, [&](const std::string& description) {
          ++calls;
          text = description;
          return c.incompleteAnswer;
        });
    EXPECT_EQ(derived, c.expected);
    EXPECT_EQ(calls, c.incompleteCalls);
    if (calls != 0) {
      // The description has to name the class concerned, so that a handler can report it.
      EXPECT_NE(text.find("Incomplete"), std::string::npos) << text;
    }
  }
  // Null gives false even with a handler that would answer true.
  EXPECT_FALSE(isDerivedFrom(nullptr, "X", exactMatch, [](const std::string&) { return true; }));
}

}  // namespace
}  // namespace qv_libtooling
