/*
 * Checks the C++ text and the JSON that an OzkIndexingFunctionInfo produces for an indexing
 * function. filledFunction supplies a function with implementation, declaration, arguments and a
 * no-throw flag, and the tests ask it for the pointer type, the wrapper reference and the
 * signature check. The pointer type is also a building block of the other two texts, so a change
 * in its spelling shows up in all three.
 */
#include "fnatlas/records/OzkIndexingFunctionInfo.h"

#include <sstream>

#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"

namespace fnatlas {
namespace {

using namespace ozkIndexing;

// The return type stays unset, which the pointer type and the JSON both turn into "void".
OzkIndexingFunctionInfo filledFunction(std::string implementation) {
  OzkIndexingFunctionInfo info(qv_libtooling::SourceLocation("index.cpp", 12));
  info.setFcnImpl(std::move(implementation));
  info.setFwdDeclaration("void ns::index(int, double) noexcept;");
  info.setArgs({"int", "double"});
  info.setMayThrowErrors(false);
  return info;
}

TEST(OzkIndexingFunctionInfoTest, FunctionPointerType) {
  EXPECT_EQ(filledFunction("ns::index").getFunctionPointerType(), "void(*)(int,double) noexcept(true)");
  OzkIndexingFunctionInfo throwing(qv_libtooling::SourceLocation("index.cpp", 1));
  // An empty argument list still yields the parentheses, and a throwing function is spelled
  // noexcept(false) instead of losing the specifier.
  throwing.setArgs({});
  throwing.setReturnTypes({"int"});
  throwing.setMayThrowErrors(true);
  EXPECT_EQ(throwing.getFunctionPointerType(), "int(*)() noexcept(false)");
}

TEST(OzkIndexingFunctionInfoTest, WrapperReferencePerOperation) {
  struct Case {
    OzkIndexingOperation operation;
    std::string implementation;
    std::string text;
  };
  const std::string pointer = "void(*)(int,double) noexcept(true)";
  // The implementation gets a leading :: when it has none, so "ns::index" and "::ns::index" both
  // end up as "::ns::index". FromParenAssignment ends without a comma, unlike the other entries
  // with text, and BraceAssignList writes nothing.
  const Case cases[] = {
      {ParenReference, "ns::index",
       "            &::CalderWyn::builtin::fnatlas::wrapParenReference<" + pointer +
           ", ::ns::index, OzkObjectVariant>,\n"},
      {BraceReferenceForAssignment, "::ns::index",
       "            &::CalderWyn::builtin::fnatlas::wrapParenReference<" + pointer +
           ", ::ns::index, OzkObjectVariant>,\n"},
      {ParenDeleteQuote, "ns::index",
       "            &::CalderWyn::builtin::fnatlas::wrapParenDelete<" + pointer +
           ", ::ns::index, OzkObjectVariant>,\n"},
      {FromParenAssignment, "ns::index",
       "            &::CalderWyn::builtin::fnatlas::wrapFromParenAssignment<" + pointer +
           ", ::ns::index, OzkObjectVariant>\n"},
      {BraceAssignList, "ns::index", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.operation));
    std::ostringstream out;
    // The class name passed here does not show up in the expected text, which names
    // OzkObjectVariant instead.
    filledFunction(c.implementation).writeWrapperReference(out, "::geo::Square", c.operation);
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(OzkIndexingFunctionInfoTest, DefaultSignatureCheckPerOperation) {
  Options options;
  options.implNamespace = "CalderWyn::builtin::fnatlas::impl::_m_";
  // The enclosing namespace is closed before the forward declaration and reopened after it, so
  // that the declaration stands at global scope.
  const std::string head =
      "\n} /* namespace CalderWyn::builtin::fnatlas::impl::_m_ */\nvoid ns::index(int, double) noexcept;\n";
  const std::string tail = "\nnamespace CalderWyn::builtin::fnatlas::impl::_m_ {\n";
  const auto check = [&](OzkIndexingOperation operation) {
    std::ostringstream out;
    filledFunction("ns::index").writeDefaultSignatureCheck(out, options, "::geo::Square", operation);
    return out.str();
  };
  // ParenAssign gets the declaration alone; FromParenAssignment adds a static_assert between the
  // same head and tail.
  EXPECT_EQ(check(ParenAssign), head + tail);
  EXPECT_EQ(check(FromParenAssignment),
            head +
                "static_assert(::CalderWyn::builtin::fnatlas::isDefaultFromParenAssignmentSig<void(*)(int,double) "
                "noexcept(true), ::geo::Square>(), \"ERROR MESSAGE\");\n\n" +
                tail);
  EXPECT_NE(check(BraceAssignList).find("isDefaultBraceAssignSig<"), std::string::npos);
}

TEST(OzkIndexingFunctionInfoTest, Json) {
  OzkIndexingFunctionInfo info = filledFunction("ns::index");
  info.setMayCallKORVEN(false);
  const Json::Value json = info.toJson();
  EXPECT_EQ(json["forwardDeclaration"].asString(), "void ns::index(int, double) noexcept;");
  EXPECT_EQ(json["returnType"].asString(), "void");
  EXPECT_EQ(json["args"].size(), 2u);
  EXPECT_EQ(json["fullyQualifiedName"].asString(), "ns::index");
  EXPECT_EQ(json["file"].asString(), "index.cpp");
  EXPECT_EQ(json["line"].asUInt64(), 12u);
  EXPECT_FALSE(json["mayCallKORVEN"].asBool());
  EXPECT_FALSE(json["mayThrowErrors"].asBool());
  // Neither side effects nor warnings were set: the first is written as true, the second leaves
  // its key out.
  EXPECT_TRUE(json["mayHaveSideEffects"].asBool());
  EXPECT_FALSE(json.isMember("mayRaiseWarnings"));
}

}  // namespace
}  // namespace fnatlas
