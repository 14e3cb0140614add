/*
 * Exercises the check that a function marked with the const attribute takes only parameters such a
 * function may have. The declarations under test live in one source text, kSource, and are looked
 * up by qualified name. checkedFlag wraps a function in a fresh variant and context, runs the
 * check and hands back the side-effects flag. A pass turns the flag to false, an unmarked function
 * leaves it as it was, and a disallowed parameter or template argument ends the run with
 * CONST_BUILTIN_WITH_INVALID_ARG, which the DeathTest suite matches by message.
 */
#include "fnatlas/tags/ConstBuiltinCheck.h"

#include <clang/AST/Decl.h>
#include <clang/AST/DeclTemplate.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

const char* const kSource = R"cc(
#define BUILTIN_IS_CONST __attribute__((const))
namespace fl { typedef unsigned char uchar; }
typedef unsigned char uint8_t;
namespace std {
template <class T> struct complex { T re, im; };
struct string {};
}
enum Unscoped { A, B };
enum class Scoped { C };
struct Klass {};

namespace k {
BUILTIN_IS_CONST double allowed(double a, const int b, bool c, char d, uint8_t e, Unscoped f) { return a; }
BUILTIN_IS_CONST double moreAllowed(_Complex double a, long double b, wchar_t c, __int128 d) { return 0; }
[[gnu::const]] double gnuSpelling(float a) { return 0; }
double unmarked(double* p, Klass k) { return 0; }
constexpr double constexprUnmarked(double* p) { return 0; }
BUILTIN_IS_CONST constexpr double constexprMarked(double* p) { return 0; }

BUILTIN_IS_CONST double badRef(double& r) { return 0; }
BUILTIN_IS_CONST double badConstRef(const double& r) { return 0; }
BUILTIN_IS_CONST double badPointer(double* r) { return 0; }
BUILTIN_IS_CONST double badArray(double r[]) { return 0; }
BUILTIN_IS_CONST double badScoped(Scoped r) { return 0; }
BUILTIN_IS_CONST double badClass(Klass r) { return 0; }
BUILTIN_IS_CONST double badComplexClass(std::complex<double> r) { return 0; }
BUILTIN_IS_CONST double badNullptr(decltype(nullptr) r) { return 0; }
BUILTIN_IS_CONST double secondBad(double a, const double& r, double* s) { return 0; }

BUILTIN_IS_CONST double declaredOnly(const std::string&);
BUILTIN_IS_CONST double definedUnnamed(const std::string&);
double definedUnnamed(const std::string&) { return 0; }
double markedLater(double* p);
BUILTIN_IS_CONST double markedLater(double* p);
double unmarkedFirst(double);
BUILTIN_IS_CONST double unmarkedFirst(double a) { return a; }

template <class T> BUILTIN_IS_CONST T bareParam(const T t) { return t; }
template <class T> BUILTIN_IS_CONST double classParam(std::complex<double> c) { return 0; }
template <class T> BUILTIN_IS_CONST double refParam(const T& t) { return 0; }
// Instantiated before the attribute is added, so the instance itself is not marked.
template <class T> double markedTemplateLater(T* t);
inline double useLater = markedTemplateLater<double>(nullptr);
template <class T> BUILTIN_IS_CONST double markedTemplateLater(T* t);
}  // namespace k
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

// Runs the check on the function as the per-variant checks do; returns the flag it leaves.
std::optional<bool> checkedFlag(const clang::FunctionDecl* function, const std::vector<std::string>& templateArguments,
                                std::optional<bool> initialFlag = true) {
  // The flag starts as true by default so that a result of false can only come from the check. The
  // variant, tags and options are named locals because the context refers to the variant by
  // pointer and must not outlive it.
  BuiltinVariant variant(qv_libtooling::SourceLocation("input.cc", 1));
  variant.mayHaveSideEffects = initialFlag;
  BuiltinDominantType dominantType;
  const Options options;
  // No tags are supplied: the template arguments reach the check through their own vector, not
  // through qvTParam entries in a comment.
  const ParsedDoxygenComment tags;
  const VariantCheckContext context{function, tags, &variant, dominantType, templateArguments, options};
  checkIsConstBuiltin(context);
  return variant.mayHaveSideEffects;
}

// Looks the function up by name, which for a template yields the pattern; a test that needs an
// instance calls the other overload with the declaration itself.
std::optional<bool> checkedFlag(const char* function, const std::vector<std::string>& templateArguments = {},
                                std::optional<bool> initialFlag = true) {
  return checkedFlag(source().function(function), templateArguments, initialFlag);
}

TEST(ConstBuiltinCheckTest, PassingDeclarationsClearTheSideEffectsFlag) {
  struct Case {
    const char* function;
    std::vector<std::string> templateArguments;
  };
  // Acceptance depends on more than the type. definedUnnamed takes a reference but passes as the
  // parameter has no name and there is a body; constexprUnmarked passes without the attribute;
  // unmarkedFirst carries the attribute only on its second declaration. bareParam accepts the
  // class std::complex<double> because it arrives as a template argument.
  const Case cases[] = {
      {"k::allowed", {}},
      {"k::moreAllowed", {}},
      {"k::gnuSpelling", {}},
      {"k::constexprUnmarked", {}},
      {"k::constexprMarked", {}},  // constexpr settles it before any check
      {"k::definedUnnamed", {}},   // an unnamed parameter of a defined function is unused
      {"k::unmarkedFirst", {}},
      {"k::bareParam", {"std::complex<double>"}},
      {"k::bareParam", {"fl::uchar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(checkedFlag(c.function, c.templateArguments), false);
  }
}

TEST(ConstBuiltinCheckTest, UnmarkedFunctionsKeepTheirFlag) {
  // The pointer and class parameters and the template argument "not a type" would all be refused
  // on a marked function; without the attribute none of them is looked at. The second line shows
  // that an unset flag stays unset rather than becoming true or false.
  EXPECT_EQ(checkedFlag("k::unmarked", {"not a type"}), true);
  EXPECT_EQ(checkedFlag("k::unmarked", {}, std::nullopt), std::nullopt);
}

TEST(ConstBuiltinCheckDeathTest, AnInstanceIsAlsoCheckedThroughItsTemplate) {
  const clang::FunctionTemplateDecl* functionTemplate =
      source().function("k::markedTemplateLater")->getDescribedFunctionTemplate();
  // Guards the dereference of begin() below; the instance exists because useLater calls the
  // template with double. As "double" is an accepted template argument, the error must come from
  // the pointer parameter.
  ASSERT_FALSE(functionTemplate->specializations().empty());
  const clang::FunctionDecl* instance = *functionTemplate->specializations().begin();
  EXPECT_FATAL_ERROR(checkedFlag(instance, {"double"}), CONST_BUILTIN_WITH_INVALID_ARG,
                     "Cannot be declared as BUILTIN_IS_CONST: k::markedTemplateLater: because");
}

TEST(ConstBuiltinCheckTest, CheckIsConstParametersIsFalseWithoutTheAttribute) {
  EXPECT_FALSE(checkIsConstParameters(*source().function("k::unmarked"), {"int"}));
  // A constexpr function gives false here although checkIsConstBuiltin clears its flag, so the
  // constexpr shortcut belongs to the caller and not to this function.
  EXPECT_FALSE(checkIsConstParameters(*source().function("k::constexprUnmarked"), {}));
  EXPECT_TRUE(checkIsConstParameters(*source().function("k::allowed"), {"double"}));
}

TEST(ConstBuiltinCheckTest, ParameterLocationIsTheStartOfTheParameter) {
  const clang::FunctionDecl* function = source().function("k::badRef");
  // The location is where the type begins, not the name r: "BUILTIN_IS_CONST double badRef(" is 31
  // characters long, so the parameter starts in column 32.
  const std::optional<qv_libtooling::SourceLocation> location =
      getParameterLocation(*function, *function->getParamDecl(0));
  ASSERT_TRUE(location.has_value());
  EXPECT_EQ(location->line, 21U);
  EXPECT_EQ(location->column, 32U);
}

// Builds the text from the word "error" on, leaving out file and line, so the table below needs no
// line numbers; one separate check on badRef covers the location. The parameter name matters
// because dropping it is one of the offered fixes.
std::string namedParameterMessage(const std::string& function, const std::string& parameter) {
  return "error CONST_BUILTIN_WITH_INVALID_ARG:  Cannot be declared as BUILTIN_IS_CONST: " + function +
         ": because only arithmetic, boolean, or char types are permitted as input parameters.\n"
         "Possible fixes:\n1. remove the BUILTIN_IS_CONST qualifier.\n2. remove the parameter name (" +
         parameter + ") to make it obvious the invalid arguments are unused.\n";
}

TEST(ConstBuiltinCheckDeathTest, NamedParametersOfDisallowedTypes) {
  struct Case {
    const char* function;
    std::vector<std::string> templateArguments;
    const char* parameter;
  };
  // secondBad has two disallowed parameters, r and s, and the report names r, the earlier one.
  // badArray fails because an array parameter is adjusted to a pointer. refParam fails with T as
  // double, since const T& is a reference whatever T is.
  const Case cases[] = {
      {"k::badRef", {}, "r"},
      {"k::badConstRef", {}, "r"},
      {"k::badPointer", {}, "r"},
      {"k::badArray", {}, "r"},
      {"k::badScoped", {}, "r"},
      {"k::badClass", {}, "r"},
      {"k::badComplexClass", {}, "r"},
      {"k::badNullptr", {}, "r"},
      {"k::secondBad", {}, "r"},
      {"k::classParam", {"double"}, "c"},  // a class type is allowed only as a template argument
      {"k::refParam", {"double"}, "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_FATAL_ERROR(checkedFlag(c.function, c.templateArguments), CONST_BUILTIN_WITH_INVALID_ARG,
                       namedParameterMessage(c.function, c.parameter));
  }
  EXPECT_FATAL_ERROR(checkedFlag("k::badRef"), CONST_BUILTIN_WITH_INVALID_ARG,
                     "input.cc(21): error CONST_BUILTIN_WITH_INVALID_ARG:  Cannot be declared");
}

// Without a body nothing shows that a parameter is unused, so declaredOnly is refused although its
// parameter has no name, while definedUnnamed with the same type passes. For the same reason the
// message offers one fix and does not suggest removing the name.
TEST(ConstBuiltinCheckDeathTest, UndefinedFunctionsWithDisallowedParameters) {
  for (const char* function : {"k::declaredOnly", "k::markedLater"}) {
    SCOPED_TRACE(function);
    EXPECT_FATAL_ERROR(checkedFlag(function), CONST_BUILTIN_WITH_INVALID_ARG,
                       std::string("error CONST_BUILTIN_WITH_INVALID_ARG:  Cannot be declared as BUILTIN_IS_CONST: ") +
                           function +
                           ": because only arithmetic, boolean, or char types are permitted as input parameters.\n"
                           "Possible fix: remove the BUILTIN_IS_CONST qualifier.\n");
  }
}

TEST(ConstBuiltinCheckDeathTest, TemplateArgumentsOutsideTheFixedSpellings) {
  // Spelling decides, not the type: "unsigned char" is refused here, while "fl::uchar", a typedef
  // of it in kSource, passes above, and "Double" fails on its capital letter. Each value follows a
  // valid "double", which shows that the check goes on past the first argument.
  for (const char* value : {"int", "std::int32_t", "unsigned char", "Double"}) {
    SCOPED_TRACE(value);
    EXPECT_FATAL_ERROR(checkedFlag("k::bareParam", {"double", value}), CONST_BUILTIN_WITH_INVALID_ARG,
                       std::string("error CONST_BUILTIN_WITH_INVALID_ARG:  qvTParam: Cannot be declared as "
                                   "BUILTIN_IS_CONST: k::bareParam: because only arithmetic, boolean, or char types "
                                   "are permitted as input parameters.\nYou used \"") +
                           value +
                           "\" as value for 'qvTParam' doxygen tag.\nPossible fixes:\n1. remove the BUILTIN_IS_CONST "
                           "qualifier.\n2. split the function into two, one with the BUILTIN_IS_CONST qualifer, and "
                           "one without the qualifier, and specify only valid qvTParams (arithmetic, boolean, or "
                           "char) with the function using the BUILTIN_IS_CONST qualifier\n\n");
  }
  // Template arguments are checked before parameters.
  EXPECT_FATAL_ERROR(checkedFlag("k::classParam", {"int"}), CONST_BUILTIN_WITH_INVALID_ARG,
                     "You used \"int\" as value");
}

}  // namespace
}  // namespace fnatlas
