/*
 * Checks the C++ text that variants generate, mostly character by character. Helpers build a
 * variant, the test passes the streams and options of a GeneratedOutput to the write methods, and
 * the result is read back by file name. Declarations and static_asserts go to
 * microservice_impl.hpp. The expression of the default variant stands in microservice_impl.cpp
 * itself, while other variants leave only a call there and get their body in a numbered
 * MakeVariant file. Numbering and the memory of checked types belong to one output, so calls that
 * share an output influence each other.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/records/tests/GeneratedOutput.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

// This text is pasted into the generated code as a template argument, as in
// isSupportedSignatureTolerance<TOL>.
constexpr const char* kTolerance = "TOL";

/// The default four-argument implementation impl::f, nothing known about it.
BuiltinVariant defaultVariant() {
  BuiltinVariant variant(SourceLocation("x.cpp", 3));
  variant.setFcnImpl("impl::f");
  // The declaration opens its own namespace. The header must therefore leave NS before it and
  // reopen NS after it, or impl would end up nested inside NS.
  variant.setFwdDeclaration("namespace impl { void f(int, kqArray**, int, kqArray**); }");
  return variant;
}

/// double g(A0, flag, A2) noexcept, whose argument 1 is a flag with the default "on".
BuiltinVariant flagVariant() {
  BuiltinVariant variant(SourceLocation("x.cpp", 12));
  variant.setIsLegacyBuiltin(false);
  variant.setFcnImpl("g");
  variant.setArgs({"A0", "A1", "A2"});
  variant.setReturnTypes({"double"});
  variant.setFwdDeclaration("double g(A0, A1, A2) noexcept;");
  // Positions count from zero, so this marks A1. That argument gets no type check and disappears
  // from the generated function type; its default is passed as a literal instead.
  variant.setFlags({{1, "on"}});
  variant.setMayThrowErrors(false);
  // Whether warnings may be raised stays unset, and the generated text then says HasWarnings::YES.
  variant.setMayCallKORVEN(false);
  return variant;
}

/// A non-default variant taking `plainArguments` arguments of type T.
BuiltinVariant variantWithArguments(std::size_t plainArguments) {
  BuiltinVariant variant(SourceLocation("x.cpp", 20));
  variant.setIsLegacyBuiltin(false);
  variant.setFcnImpl("h");
  // The parentheses select the constructor that makes that many copies of "T". For zero the list
  // is empty but still set, which means a function known to take no arguments.
  variant.setArgs(std::vector<std::string>(plainArguments, "T"));
  variant.setFwdDeclaration("void h(...);");
  return variant;
}

class BuiltinVariantTextTest : public ::testing::Test {
 protected:
  // Messages shorten file names by this variable, so a value inherited from the environment would
  // change the expected texts.
  void SetUp() override { ::unsetenv("QV_ANCHOR"); }
  // Runs after failed assertions too, so a value set by one test does not reach the next.
  void TearDown() override { ::unsetenv("QV_ANCHOR"); }

  testing::GeneratedOutput output;
  const BuiltinInfo builtin{"fn", SourceLocation("x.cpp", 1)};
};

TEST_F(BuiltinVariantTextTest, DefaultVariantGetsForwardDeclarationRuntimeInfoAndInlineExpression) {
  const BuiltinVariant variant = defaultVariant();
  // Each call appends to the files, so the order of the three calls is the order of the text
  // expected below.
  variant.writeDeclarations(output.streams(), output.options(), kTolerance);
  variant.writeFuncRuntimeInfo(output.streams(), builtin, "FcnImpl_7", 0);
  variant.writeVariantExpression(output.streams(), output.options(), builtin, "", "guid", "FcnImpl_7", 0);

  // No static_assert appears, because neither arguments nor return types were set. The first part,
  // up to the reopened NS, comes from writeDeclarations; the getFuncRuntimeInfo_0 line comes from
  // writeFuncRuntimeInfo, with the last parameter, 0, as its suffix.
  EXPECT_EQ(output.file("microservice_impl.hpp"),
            "\n} /* namespace NS */\n"
            "namespace impl { void f(int, kqArray**, int, kqArray**); }\n"
            "\nnamespace NS {\n"
            "    static CalderWyn::builtin::fnatlas::FuncRuntimeInfo  getFuncRuntimeInfo_0();\n\n");
  // The signature is spelled twice in different ways: without blanks after the commas in
  // info.cppImpl, with blanks in the string passed to getDefaultImplementationVariant. What is not
  // known is assumed to be possible, hence noexcept(false) and YES for KORVEN calls, warnings and
  // side effects.
  EXPECT_EQ(output.file("microservice_impl.cpp"),
            "CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_7::getFuncRuntimeInfo_0 (){\n"
            "    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;\n"
            "    info.cppImpl = \"void impl::f(int,kqArray**,int,kqArray**) noexcept(false)\";\n"
            "    info.korvenName = \"fn\";\n"
            "    return info;\n"
            "}\n"
            "CalderWyn::builtin::fnatlas::getDefaultImplementationVariant<\n"
            "                typename Self::MakeCapabilityChecks::type,\n"
            "                Self::needsReporting,\n"
            "                false\n"
            "                >(\n"
            "                static_cast<void(*)(int, kqArray**, int, kqArray**) noexcept(false)>(impl::f),\n"
            "                \"void impl::f(int, kqArray**, int, kqArray**) noexcept(false)\",\n"
            "                Self::getKorvenName(),\n"
            "                Self::getDominantTypeName(),\n"
            "                CalderWyn::builtin::fnatlas::CallsIntoKorven::YES,\n"
            "                CalderWyn::builtin::fnatlas::HasWarnings::YES,\n"
            "                CalderWyn::builtin::fnatlas::HasSideEffects::YES\n"
            "                );\n");
}

TEST_F(BuiltinVariantTextTest, NonDefaultVariantChecksPlainArgumentsAndReturnTypeInTheHeader) {
  flagVariant().writeDeclarations(output.streams(), output.options(), kTolerance);

  // Messages count arguments from one and keep the flag in the count: A0 is #1 and A2 is #3, with
  // #2 missing because it is the flag. The escaped quotes around the line break close one
  // generated literal and open the next, which the compiler joins again.
  const std::string a0 =
      "x.cpp(12): error UNSUPPORTED_SIGNATURE_TYPE:  qvBuiltinFunction: Argument\"\n"
      "  \" #1 of g has unsupported type: A0";
  const std::string a2 =
      "x.cpp(12): error UNSUPPORTED_SIGNATURE_TYPE:  qvBuiltinFunction: Argument\"\n"
      "  \" #3 of g has unsupported type: A2";
  const std::string result =
      "x.cpp(12): error UNSUPPORTED_SIGNATURE_TYPE:  qvBuiltinFunction: The return\"\n"
      "  \" type of g has unsupported type: double";
  // Builds the three assertions expected for one type: support on the given side, the tolerance,
  // and not being experimental. The missing blank before "&&" is part of the expected text.
  const auto checks = [](const std::string& type, const std::string& side, const std::string& message) {
    const std::string traits = "CalderWyn::builtin::types::TypeTraits<" + type + ">";
    return "///If the next line failed to compile, the type " + type + " is not a builtin supported type.\n" +
           "static_assert(" + traits + "::" + side + "&& !" + traits + "::isToolingOnly,\n\"" + message + "\");\n" +
           "/// If the next line failed to compile the type " + type + " requires @qvSignatureMatch not to be TOL\n" +
           "static_assert(" + traits + "::isSupportedSignatureTolerance<TOL>(),\n\"" + message + "\");\n" +
           "/// If the next line failed to compile, the type " + type +
           " is still experimental and not supported for general use yet.\n" + "static_assert(!" + traits +
           "::isExperimental,\n\"" + message + "\");\n";
  };
  // Arguments are checked as right-hand sides and the return type as a left-hand side. All checks
  // stand outside NS and ahead of the function's own declaration.
  EXPECT_EQ(output.file("microservice_impl.hpp"),
            "\n} /* namespace NS */\n" + checks("A0", "isRhsSupported", a0) + checks("A2", "isRhsSupported", a2) +
                checks("double", "isLhsSupported", result) + "\n\ndouble g(A0, A1, A2) noexcept;\n\nnamespace NS {\n");
}

TEST_F(BuiltinVariantTextTest, TypeChecksFollowExperimentalAndElementWiseSettings) {
  // With experimental features on, the assertion that rejects experimental types must not be
  // generated at all.
  const testing::ExperimentalScope experimental(true);
  BuiltinVariant variant = variantWithArguments(1);
  // Element-wise adds an assertion to the usual ones. Its message carries the tag qvIsElementWise
  // in place of qvBuiltinFunction.
  variant.isElementWise = true;
  // The element-wise message is the same literal with the tag replaced, broken where the original was.
  variant.writeDeclarations(output.streams(), output.options(), kTolerance);

  const std::string header = output.file("microservice_impl.hpp");
  EXPECT_THAT(header, ::testing::Not(HasSubstr("isExperimental")));
  EXPECT_THAT(header, HasSubstr("/// If the next line failed to compile, the type T is not allowed in elementwise "
                                "functions.\n"
                                "static_assert(CalderWyn::builtin::types::IsElementWiseAllowedType<\n"
                                "              CalderWyn::builtin::types::TypeTraits<T>::OzkType>,\n"
                                "\"x.cpp(20): error UNSUPPORTED_SIGNATURE_TYPE:  qvIsElementWise: Argument\"\n"
                                "  \" #1 of h has unsupported type: T\");\n"));
}

TEST_F(BuiltinVariantTextTest, TypeIsCheckedOncePerPositionToleranceAndElementWiseSetting) {
  // All four calls write to one output. The first adds three checks and the second none; the third
  // adds three for position 2 only, and the last adds three because its tolerance differs.
  variantWithArguments(1).writeDeclarations(output.streams(), output.options(), kTolerance);
  variantWithArguments(1).writeDeclarations(output.streams(), output.options(), kTolerance);
  variantWithArguments(2).writeDeclarations(output.streams(), output.options(), kTolerance);
  variantWithArguments(1).writeDeclarations(output.streams(), output.options(), "OTHER");

  const std::string header = output.file("microservice_impl.hpp");
  const auto count = [&](const std::string& needle) {
    std::size_t found = 0;
    // Searching on from at + 1 is what moves the loop past the match just found.
    for (std::size_t at = header.find(needle); at != std::string::npos; at = header.find(needle, at + 1)) {
      ++found;
    }
    return found;
  };
  // Each assertion carries the message once, so counting the messages counts the assertions.
  EXPECT_EQ(count("#1 of h has"), 6u);  // three checks for TOL, three for OTHER
  EXPECT_EQ(count("#2 of h has"), 3u);
}

TEST_F(BuiltinVariantTextTest, MessageFileNamesAreRelativeToTheSandboxAnchor) {
  struct Case {
    const char* anchor;  // null: unset
    const char* file;
    const char* expectedStart;
  };
  // An anchor is removed only where it is the start of the path: "/sb" turns "/sb/src/x.cpp" into
  // "src/x.cpp", while "/other" leaves it whole. In the last case the backslashes that remain are
  // turned into slashes as well.
  const Case cases[] = {
      {nullptr, "/sb/src/x.cpp", "\"/sb/src/x.cpp(20): error"},   {"/sb", "/sb/src/x.cpp", "\"src/x.cpp(20): error"},
      {"/other", "/sb/src/x.cpp", "\"/sb/src/x.cpp(20): error"},  {"", "//src/x.cpp", "\"src/x.cpp(20): error"},
      {"C:\\sb", "C:\\sb\\src\\x.cpp", "\"src/x.cpp(20): error"},
  };
  for (const Case& c : cases) {
    // A shared output could treat T at position 1 as already checked and write no message for the
    // later cases.
    testing::GeneratedOutput caseOutput;
    if (c.anchor != nullptr) {
      ::setenv("QV_ANCHOR", c.anchor, 1);
    } else {
      ::unsetenv("QV_ANCHOR");
    }
    BuiltinVariant variant = variantWithArguments(1);
    // The helper fixes the file name to x.cpp, so the location is replaced afterwards.
    variant.location = SourceLocation(c.file, 20);
    variant.writeDeclarations(caseOutput.streams(), caseOutput.options(), kTolerance);
    // The expected start includes the opening quote. Without it, "src/x.cpp" would also be found
    // inside a path that was not shortened.
    EXPECT_THAT(caseOutput.file("microservice_impl.hpp"), HasSubstr(std::string(",\n") + c.expectedStart))
        << (c.anchor ? c.anchor : "(unset)") << " " << c.file;
  }
}

// The text up to "Argument" is 73 characters long. The blank in front of that word follows only 64
// characters, too few for a break, so the first break comes at the blank behind it.
TEST_F(BuiltinVariantTextTest, LongMessagesBreakOnlyAtBlanksBehindEveryStretchOf71Characters) {
  BuiltinVariant variant = variantWithArguments(1);
  // In the second literal the blanks around "#1 of" come too early and the name offers none, so
  // the literal runs to the end of the name. The remaining 24 characters fit into a third.
  variant.setFcnImpl(std::string(100, 'n'));
  variant.writeDeclarations(output.streams(), output.options(), kTolerance);
  // The blank after "Argument" starts the second literal; the 100-character name has no blank to break at.
  EXPECT_THAT(output.file("microservice_impl.hpp"),
              HasSubstr("\"x.cpp(20): error UNSUPPORTED_SIGNATURE_TYPE:  qvBuiltinFunction: Argument\"\n"
                        "  \" #1 of " +
                        std::string(100, 'n') + "\"\n  \" has unsupported type: T\");\n"));
}

TEST_F(BuiltinVariantTextTest, FlagVariantGoesToMakeVariantSourceWithAdapterLambda) {
  // One call writes to four places: a declaration in the header, a call in the source file, a line
  // in the make fragment and the definition in the MakeVariant file.
  flagVariant().writeVariantExpression(output.streams(), output.options(), builtin, "", "guid", "FcnImpl_3", 1);

  EXPECT_EQ(output.file("microservice_impl.hpp"),
            "BUILTIN_INTERFACE_HIDDEN\nstd::vector<BuiltinVariant> makeVariant0();\n");
  EXPECT_EQ(output.file("microservice_impl.cpp"), "makeVariant0()\n");
  // In MakeVariant_02_00 the 02 is the number of arguments left without the flag, and 00 is the
  // running number among files with that count.
  EXPECT_EQ(output.makeFragmentLines(), std::vector<std::string>{"FNATLAS_GENERATED_SRC += MakeVariant_02_00.cpp"});
  // The lambda takes only A0 and A2 and puts "on" between them, so its type matches the function
  // pointer it is cast to. Parameter names keep the original positions, hence arg2 and not arg1.
  // The pair 1u,"on" records the flag by its zero-based position.
  EXPECT_EQ(output.file("MakeVariant_02_00.cpp"),
            "/**\n @file MakeVariant_02_00.cpp\n @brief Contains variants with input arguments: A0, A2\n*/\n\n"
            "#include \"microservice_impl.hpp\"\n\n"
            "std::vector<CalderWyn::builtin::BuiltinVariant> NS::makeVariant0() {\n"
            "    using Self = FcnImpl_3;\n"
            "    return CalderWyn::builtin::fnatlas::MakeVariant<\n"
            "        CalderWyn::builtin::fnatlas::HasExceptions::NO,\n"
            "    CalderWyn::builtin::fnatlas::HasWarnings::YES,\n"
            "    Self::signatureTolerance,\n"
            "    typename Self::MakeCapabilityChecks::type,\n"
            "    CalderWyn::builtin::fnatlas::CreateInlineC::YES,\n"
            "    CalderWyn::builtin::BuiltinVariant::IsElementWise::NO\n"
            "        >()(\n"
            "static_cast<double(*)(A0, A2) noexcept(true)>([](A0 arg0, A2 arg2) noexcept(true) {\n"
            "return g(std::forward<A0>(arg0), \"on\", std::forward<A2>(arg2));\n"
            "}),\n"
            "           CalderWyn::builtin::fnatlas::CallsIntoKorven::NO,\n"
            "           CalderWyn::builtin::fnatlas::HasSideEffects::YES,\n"
            "           \"double g(A0, A2) noexcept(true)\",\n"
            "           Self::getKorvenName(),\n"
            "           Self::getDominantTypeName(),\n"
            "           { std::make_pair(1u,\"on\") }\n"
            "           );\n"
            "}\n\n");
}

TEST_F(BuiltinVariantTextTest, FlagDefaultsAreEscapedInBothLiteralsOfTheGeneratedSource) {
  BuiltinVariant variant = flagVariant();
  // Six bytes: a quote, x, a backslash, a newline, a null byte and the digit 1. The literal is
  // split because "\01" would be one octal escape, and the length is passed because the string
  // would otherwise end at the null byte.
  variant.setFlags({{1, std::string("\"x\\\n\0"
                                    "1",
                                    6)}});
  variant.writeVariantExpression(output.streams(), output.options(), builtin, "", "guid", "FcnImpl_3", 1);
  const std::string source = output.file("MakeVariant_02_00.cpp");
  // The null byte is written with three octal digits. An octal escape takes at most three, so the
  // 1 behind it stays a character of its own.
  EXPECT_THAT(source, HasSubstr(R"(return g(std::forward<A0>(arg0), "\"x\\\n\0001", std::forward<A2>(arg2));)"));
  EXPECT_THAT(source, HasSubstr(R"({ std::make_pair(1u,"\"x\\\n\0001") })"));
}

TEST_F(BuiltinVariantTextTest, VariantWithoutFlagsCastsTheImplementationAndHasEmptyFlagList) {
  // No arguments and no flags: there is nothing to fill in, so h is cast directly without a
  // lambda.
  BuiltinVariant variant = variantWithArguments(0);
  variant.writeVariantExpression(output.streams(), output.options(), builtin, "", "guid", "FcnImpl_0", 1);
  const std::string source = output.file("MakeVariant_00_00.cpp");
  EXPECT_THAT(source, HasSubstr("@brief Contains variants with input arguments: (void)\n"));
  EXPECT_THAT(source, HasSubstr("\nstatic_cast<void(*)() noexcept(false)>(h),\n"));
  EXPECT_THAT(source, HasSubstr("HasExceptions::YES,\n"));
  EXPECT_THAT(source, HasSubstr("\n           {  }\n           );\n}\n\n"));
}

TEST_F(BuiltinVariantTextTest, VariantsAreGroupedIntoFilesByPlainArgumentCount) {
  struct Case {
    std::size_t plainArguments;
    std::size_t variants;
    std::vector<std::string> files;
  };
  // With three arguments, 166 variants (498 arguments) share a file and the 167th (501 in total)
  // starts another. Variants without arguments are split as well, here by the 2001st. A variant
  // with 501 arguments still gets written, one per file, and its count simply takes three digits
  // in the name.
  const std::vector<Case> cases = {
      {3, 166, {"MakeVariant_03_00.cpp"}},
      {3, 167, {"MakeVariant_03_00.cpp", "MakeVariant_03_01.cpp"}},
      {0, 2001, {"MakeVariant_00_00.cpp", "MakeVariant_00_01.cpp"}},
      {501, 2, {"MakeVariant_501_00.cpp", "MakeVariant_501_01.cpp"}},
  };
  for (const Case& c : cases) {
    testing::GeneratedOutput caseOutput;
    const BuiltinVariant variant = variantWithArguments(c.plainArguments);
    // Every call creates a new function even for an identical variant. Numbering runs on across
    // files, so 167 calls end with makeVariant166.
    for (std::size_t i = 0; i < c.variants; ++i) {
      variant.writeVariantExpression(caseOutput.streams(), caseOutput.options(), builtin, "", "guid", "C", 1);
    }
    std::vector<std::string> expectedLines;
    for (const std::string& file : c.files) {
      expectedLines.push_back("FNATLAS_GENERATED_SRC += " + file);
    }
    EXPECT_EQ(caseOutput.makeFragmentLines(), expectedLines) << c.plainArguments << " x " << c.variants;
    EXPECT_THAT(caseOutput.file("microservice_impl.hpp"),
                HasSubstr("makeVariant" + std::to_string(c.variants - 1) + "();\n"));
    // Position 0 means that the file comment comes first; the last file is the one opened when the
    // one before was full.
    EXPECT_EQ(caseOutput.file(c.files.back()).find("/**\n @file " + c.files.back()), 0u);
  }
}

TEST_F(BuiltinVariantTextTest, MissingImplementationNameOrLinkageEndsTheRun) {
  BuiltinVariant unnamed = variantWithArguments(1);
  unnamed.fcnimpl.reset();
  // EXPECT_EXIT runs the statement in a child process, so the test survives the exit and its own
  // output stays unwritten. The exit status is the error code itself.
  EXPECT_EXIT(unnamed.writeFuncRuntimeInfo(output.streams(), builtin, "C", 0), ExitedWithCode(INTERNAL_ERROR),
              HasSubstr("x.cpp(20): error INTERNAL_ERROR:  qvBuiltinFunction: Function implementation name not "
                        "found."));
  EXPECT_EXIT(unnamed.writeVariantExpression(output.streams(), output.options(), builtin, "", "g", "C", 1),
              ExitedWithCode(INTERNAL_ERROR), HasSubstr("Function implementation name not found."));

  BuiltinVariant notExported = variantWithArguments(1);
  // Without a forward declaration the generated code could not name h, so the run ends.
  notExported.fwdDeclaration.reset();
  EXPECT_EXIT(notExported.writeDeclarations(output.streams(), output.options(), kTolerance),
              ExitedWithCode(MISSING_EXTERNAL_LINKAGE), HasSubstr("Please make sure the function ' h'"));
  // With an implementation header the same variant is accepted, and NS is reopened with no
  // declaration in front of it.
  notExported.hasImplementationHeader = true;
  notExported.writeDeclarations(output.streams(), output.options(), kTolerance);
  EXPECT_THAT(output.file("microservice_impl.hpp"), ::testing::EndsWith("\n\n\nnamespace NS {\n"));
}

}  // namespace
}  // namespace fnatlas
