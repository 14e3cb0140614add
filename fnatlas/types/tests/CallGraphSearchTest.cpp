/*
 * Checks the call-graph search against small functions and classes in one source text. Each test
 * looks up functions by name and hands a declaration to callsFunctionMatching or collectCallees.
 * The verdict has three values: a reached name matches a pattern, none does, or the search is
 * undecided because a reached function has no body. The expectations also fix what counts as
 * reaching a function, which is wider than calling it at run time.
 */
#include "fnatlas/types/CallGraphSearch.h"

#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

// The names are part of the test: those beginning with inCall or inEval are meant to match, and
// the roots avoid these prefixes except where a test is about the root's own name. The classes
// that vary in their constructor have an empty destructor, and those that vary in their destructor
// an empty constructor, so one cause decides each result. The comma operator places a call inside
// an int initializer, as in (inCallProduct(), 1), which yields 1.
const char* const kSource = R"cc(
void inCallProduct() {}
void inEvalSomething() {}
struct IInterpreter { static void run() {} };
namespace ns { void inCallNested() {} }
void declaredOnly();

int leaf(int x) { return x + 1; }
int middle(int x) { return leaf(x); }
int clean() { return middle(2); }
void deep() { middle(1); inCallProduct(); }
void deepUnresolved() { deep(); declaredOnly(); }
void callsEval() { inEvalSomething(); }
void callsInterpreter() { IInterpreter::run(); }
void callsNested() { ns::inCallNested(); }
void addressOnly() { auto p = &inCallProduct; (void)p; }
void (*pointer)() = nullptr;
void throughPointer() { pointer(); }
void lambdaNotInvoked() { auto l = [] { inCallProduct(); }; (void)l; }
void unevaluated() { (void)sizeof((inCallProduct(), 0)); }

struct WithDefaultInit { int value = (inCallProduct(), 1); WithDefaultInit() {} ~WithDefaultInit() {} };
struct WithCtorInit { int v; WithCtorInit() : v((inCallProduct(), 2)) {} ~WithCtorInit() {} };
struct OutOfLine { int v; OutOfLine(); ~OutOfLine() {} };
OutOfLine::OutOfLine() : v((inCallProduct(), 3)) {}
struct Delegating {
  int v;
  Delegating(int x) : v((inCallProduct(), x)) {}
  Delegating() : Delegating(3) {}
  ~Delegating() {}
};
struct WithDtor { WithDtor() {} ~WithDtor() { inCallProduct(); } };
struct UndefinedDtor { UndefinedDtor() {} ~UndefinedDtor(); };
struct Trivial { int v; };
struct UndefinedCtor { UndefinedCtor(); ~UndefinedCtor() {} };
struct Clean { Clean() { leaf(1); } ~Clean() {} };
struct SelfReferencing {
  SelfReferencing* child;
  SelfReferencing(int n) : child(n ? new SelfReferencing(n - 1) : nullptr) {}
  ~SelfReferencing() {}
};

void constructsDefaultInit() { WithDefaultInit w; }
void constructsCtorInit() { WithCtorInit w; }
void constructsOutOfLine() { OutOfLine o; }
void constructsDelegating() { Delegating d; }
void constructsWithDtor() { WithDtor w; }
void constructsUndefinedDtor() { UndefinedDtor u; }
void constructsTrivial() { Trivial t; (void)t; }
void constructsUndefinedCtor() { UndefinedCtor u; }
void constructsClean() { Clean c; }
void constructsSelfReferencing() { SelfReferencing s(2); }
void deletes(WithDtor* p) { delete p; }

void recursive(int n) { if (n) recursive(n - 1); }
void mutualA(int n);
void mutualB(int n) { if (n) mutualA(n - 1); }
void mutualA(int n) { if (n) mutualB(n - 1); }
void inCallRoot() { leaf(1); }
void inCallDeclaredFirst();
void inCallDeclaredFirst() { leaf(1); }

template <class T> T twice(T t) { return leaf(t) + leaf(t); }
template <class T> void inCallTemplate(T) {}
void usesTemplate() { twice(1); inCallTemplate(1.0); }
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// The patterns are compiled on the first call and kept for the rest of the run. The third one
// matches by class scope, so IInterpreter::run is found although its own name has no special
// prefix.
const std::vector<std::regex>& productCallPatterns() {
  static const std::vector<std::regex> patterns = {std::regex("^inCall.*$"), std::regex("^inEval.*$"),
                                                   std::regex("^IInterpreter::.*$")};
  return patterns;
}

// clean reaches middle and leaf, both with bodies and without a matching name, hence no match.
// Taking an address, writing a lambda that is not invoked and naming a function inside sizeof all
// count as reaching it. A call through a pointer variable names no function, so it gives no match
// and not an undecided result. The recursive cases also show that the search ends on cycles.
TEST(CallGraphSearchTest, ReachedFunctionsAreMatchedByName) {
  struct Case {
    const char* function;
    int expected;
  };
  const Case cases[] = {
      {"declaredOnly", kUndecidedCall},
      {"clean", kNoMatchingCall},
      {"deep", kMatchingCall},
      {"deepUnresolved", kUndecidedCall},  // an unresolved call hides the match
      {"callsEval", kMatchingCall},
      {"callsInterpreter", kMatchingCall},
      {"callsNested", kNoMatchingCall},  // the patterns are anchored at the fully qualified name
      {"addressOnly", kMatchingCall},
      {"throughPointer", kNoMatchingCall},
      {"lambdaNotInvoked", kMatchingCall},
      {"unevaluated", kMatchingCall},
      {"constructsDefaultInit", kMatchingCall},
      {"constructsCtorInit", kMatchingCall},
      {"constructsOutOfLine", kMatchingCall},
      {"constructsDelegating", kMatchingCall},
      {"constructsWithDtor", kMatchingCall},
      {"constructsUndefinedDtor", kUndecidedCall},
      {"constructsUndefinedCtor", kUndecidedCall},
      {"constructsTrivial", kNoMatchingCall},  // Clang defines a used implicit trivial constructor
      {"constructsClean", kNoMatchingCall},
      {"constructsSelfReferencing", kNoMatchingCall},  // initializers that construct their own class terminate
      {"deletes", kNoMatchingCall},                    // a delete expression records nothing
      {"recursive", kNoMatchingCall},
      {"mutualA", kNoMatchingCall},
      {"usesTemplate", kMatchingCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    const auto declarations = source().functions(c.function);
    // Stops before back() is used on an empty list. The last declaration is the one wanted because
    // mutualA, for example, is declared first and gets its body later.
    ASSERT_FALSE(declarations.empty());
    EXPECT_EQ(callsFunctionMatching(declarations.back(), productCallPatterns()), c.expected);
  }
}

// A root with a body is judged only by what it reaches: inCallRoot calls just leaf, so its own
// matching name does not count. A declaration without a body is itself tested by name, so the two
// declarations of inCallDeclaredFirst give different answers.
TEST(CallGraphSearchTest, TheDefiningRootIsNotTestedByName) {
  EXPECT_EQ(callsFunctionMatching(source().function("inCallRoot"), productCallPatterns()), kNoMatchingCall);
  const auto declarations = source().functions("inCallDeclaredFirst");
  ASSERT_EQ(declarations.size(), 2U);
  EXPECT_EQ(callsFunctionMatching(declarations[0], productCallPatterns()), kMatchingCall);
  EXPECT_EQ(callsFunctionMatching(declarations[1], productCallPatterns()), kNoMatchingCall);
}

// Without patterns nothing can match, so deep turns from a match into none. deepUnresolved stays
// undecided, since declaredOnly still has no body.
TEST(CallGraphSearchTest, EmptyPatternListDecidesOnlyResolution) {
  EXPECT_EQ(callsFunctionMatching(source().function("deep"), {}), kNoMatchingCall);
  EXPECT_EQ(callsFunctionMatching(source().function("deepUnresolved"), {}), kUndecidedCall);
}

// deepUnresolved reaches deep, then middle, leaf and inCallProduct. The root is not among the
// walked functions, even when it calls itself, as the last check shows.
TEST(CallGraphSearchTest, CollectsEachReachedFunctionOnce) {
  const CalleeSets callees = collectCallees(source().function("deepUnresolved"));
  std::set<std::string> walked;
  for (const clang::FunctionDecl* function : callees.walkedFunctions) {
    walked.insert(function->getNameAsString());
  }
  EXPECT_EQ(walked, (std::set<std::string>{"deep", "middle", "leaf", "inCallProduct"}));
  // The size is asserted first because the next line dereferences begin().
  ASSERT_EQ(callees.unresolvedFunctions.size(), 1U);
  EXPECT_EQ((*callees.unresolvedFunctions.begin())->getNameAsString(), "declaredOnly");
  EXPECT_TRUE(collectCallees(source().function("recursive")).walkedFunctions.empty());
}

}  // namespace
}  // namespace fnatlas
