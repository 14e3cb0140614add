/*
 * Checks the C++ text generated for a builtin's dominant types: declarations are read back from
 * microservice_impl.hpp and definitions from microservice_impl.cpp. Each test builds a BuiltinInfo
 * and its dominant types, passes the fixture's streams and options to the writer and then inspects
 * the files. The first test compares both files whole, down to blanks and newlines; the others
 * look for the fragments that one setting changes. Variants are inserted straight into the set, so
 * addVariant's rule for generated defaults plays no part.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/writer.h>

#include "fnatlas/records/tests/GeneratedOutput.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

// The forward declaration names f4 while the implementation is impl::f. The expected header
// repeats the declaration word for word, which shows that it is not derived from the
// implementation.
BuiltinVariant defaultVariant() {
  BuiltinVariant variant(SourceLocation("x.cpp", 3));
  variant.setFcnImpl("impl::f");
  variant.setFwdDeclaration("void f4();");
  return variant;
}

BuiltinVariant voidVariant(const std::string& implementation) {
  BuiltinVariant variant(SourceLocation("x.cpp", 9));
  variant.setIsLegacyBuiltin(false);
  variant.setFcnImpl(implementation);
  // Sets an explicitly empty argument list, which is why h is expected as void h(). The default
  // variant sets no arguments and is written with the four legacy parameters.
  variant.setArgs({});
  variant.setFwdDeclaration("void " + implementation + "();");
  return variant;
}

BuiltinDominantType dominantType(const std::string& builtinName, const std::string& dominantClass) {
  BuiltinDominantType type("demo", SourceLocation("x.cpp", 5), builtinName, dominantClass);
  // Replaces the guid made by the constructor with a short one such as G-double, so the expected
  // text does not depend on how guids are joined.
  type.guid = "G-" + dominantClass;
  // Inserted directly and not by addVariant, so the variants are the same whatever the
  // experimental switch says.
  type.variants.insert(defaultVariant());
  return type;
}

class BuiltinDominantTypeTextTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test reads text written by
  // another.
  testing::GeneratedOutput output;
};

// Ends before any semicolon or brace, because the header continues it with a semicolon and the
// source with a function body.
constexpr const char* kRegistrationSignature =
    "registerNamespaceFunction( std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& "
    "guidPkgFuncMap, std::optional< std::reference_wrapper<CalderWyn::KorvenPackages::PackageIdentifier const>> "
    "const& pkgId, std::optional<yorb::SymbolScope> scopeInPkg)";

TEST_F(BuiltinDominantTypeTextTest, NamespaceFunctionClassWithVariantCapabilitiesAndFeatureControl) {
  // The dot makes this a namespace function: the registration code is expected to split pkg.fn
  // into the namespace list {"pkg"} and the name fn.
  BuiltinInfo builtin("pkg.fn", SourceLocation("x.cpp", 1));
  BuiltinDominantType type = dominantType("pkg.fn", "double");
  // The second variant makes two numberings visible. Runtime information counts the default as 0
  // and h as 1, while the variant list leaves the default out, so h is makeVariant0 there.
  type.variants.insert(voidVariant("h"));
  type.requiredCapabilities = {"capA", "capB"};
  type.multiQVZSuitable = true;
  type.signatureMatching = BuiltinDominantType::SignatureMatching::STRICT;
  // A feature name wraps the body of the registration function in a test of that feature, which
  // adds an if and one more closing brace to the source.
  type.featureControl = "F";

  // Returns the name of the class it wrote. The toolbox location passed here appears in neither
  // expected file.
  EXPECT_EQ(type.writeImplementationClass(output.streams(), output.options(), builtin, "toolbox/loc"), "FcnImpl_0");

  // The enclosing namespace is closed before each forward declaration and reopened after it, so
  // that f4 and h are declared at global scope. The JSON in the class comment comes from the same
  // toJson call, so this test checks its place and not its content.
  EXPECT_EQ(output.file("microservice_impl.hpp"),
            "\n} /* namespace NS */\nvoid f4();\n\nnamespace NS {\n"
            "\n} /* namespace NS */\n\n\nvoid h();\n\nnamespace NS {\n"
            "/**\n @note Implementation of KORVEN builtin: pkg.fn\n @note\n" +
                Json::StyledWriter().write(type.toJson()) +
                "\n */\nclass BUILTIN_INTERFACE_HIDDEN FcnImpl_0 final : public CalderWyn::builtin::BuiltinFcn {\n"
                "  public:\n"
                "    using Self = FcnImpl_0;\n\n"
                "    using VariantArray = ::CalderWyn::builtin::BuiltinFcn::VariantArray;\n\n"
                "    FcnImpl_0(Kfh_KORVEN_fn* const decorator);\n\n"
                "    static auto constexpr signatureTolerance = "
                "CalderWyn::builtin::types::SignatureTolerance::STRICT_VARIANT_SIGNATURE;\n"
                "    CalderWyn::builtin::types::SignatureTolerance getSignatureTolerance() const noexcept override;\n"
                "    struct MakeCapabilityChecks {\n"
                "        using Capability = ::capabilities::Capability;\n"
                "        using type = ::CalderWyn::builtin::fnatlas::CapabilityChecks<capA,\n"
                "                                                           capB>;\n"
                "    };\n\n"
                "    static constexpr auto needsReporting = ::CalderWyn::builtin::fnatlas::NeedsReporting::NO;\n\n"
                "    static const char* getKorvenName();\n\n"
                "    static const char* getDominantTypeName();\n\n"
                "    static const std::string& getStaticGuid();\n\n"
                "    const std::string& getGuid() const override;\n\n\n"
                "  static const CalderWyn::builtin::BuiltinVariant& getDefaultImplementation();\n\n"
                "static void " +
                kRegistrationSignature +
                "\n;\n"
                "static CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getAllVariants();\n\n"
                "    static CalderWyn::builtin::fnatlas::FuncRuntimeInfo  getFuncRuntimeInfo_0();\n\n"
                "    static CalderWyn::builtin::fnatlas::FuncRuntimeInfo  getFuncRuntimeInfo_1();\n\n"
                "};\n\n"
                "BUILTIN_INTERFACE_HIDDEN\nstd::vector<BuiltinVariant> makeVariant0();\n");

  // The signature of impl::f is spelled in two ways that must not be mixed up: without blanks
  // after the commas in the runtime information, with blanks in the default implementation. The
  // definitions for h follow the registration function, and getAllVariants comes after them
  // because it refers to makeVariant0.
  EXPECT_EQ(
      output.file("microservice_impl.cpp"),
      std::string("CalderWyn::builtin::types::SignatureTolerance FcnImpl_0::getSignatureTolerance() const "
                  "noexcept {\n    return signatureTolerance;\n}\n\n"
                  "const char* FcnImpl_0::getKorvenName() { return \"pkg.fn\"; }\n\n"
                  "const char* FcnImpl_0::getDominantTypeName() { return \"double\"; }\n\n"
                  "const std::string& FcnImpl_0::getStaticGuid() {\n"
                  "    static const std::string guid(\"G-double\");\n    return guid;\n}\n\n"
                  "const std::string& FcnImpl_0::getGuid() const { return getStaticGuid(); }\n"
                  "CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_0::getFuncRuntimeInfo_0 (){\n"
                  "    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;\n"
                  "    info.cppImpl = \"void impl::f(int,kqArray**,int,kqArray**) noexcept(false)\";\n"
                  "    info.korvenName = \"pkg.fn\";\n    return info;\n}\n"
                  "\nconst CalderWyn::builtin::BuiltinVariant& FcnImpl_0::getDefaultImplementation() {\n"
                  "    static const auto defaultVariant = "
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
                  "                );\n"
                  "\n    return defaultVariant;\n}\n"
                  "void FcnImpl_0::") +
          kRegistrationSignature +
          "\n{auto const feature = foundation::feature::management::getFeature(\"F\");\n"
          "if (feature) {\n"
          "        auto guid = getStaticGuid();\n"
          "        auto const pkfh_itr = guidPkgFuncMap.find(guid);\n"
          "        if (pkfh_itr!=guidPkgFuncMap.end()) {\n"
          "            std::vector<std::string> namespaceVec = {\"pkg\"};\n"
          "            CalderWyn::builtin::fnatlas::registerNamespaceFunctionHelper(namespaceVec, \"fn\", "
          "pkfh_itr->second.get(),pkgId,scopeInPkg);\n"
          "        } else {\n"
          "             std::ostringstream errStr;\n"
          "             errStr << \"Namespace function \\\"pkg.fn\\\" is not found in this library. guid=\" << "
          "guid << std::endl;\n"
          "             throw std::logic_error(errStr.str());\n"
          "        }}\n"
          "        }\n"
          "CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_0::getFuncRuntimeInfo_1 (){\n"
          "    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;\n"
          "    info.cppImpl = \"void h() noexcept(false)\";\n"
          "    info.korvenName = \"pkg.fn\";\n    return info;\n}\n"
          "CalderWyn::builtin::fnatlas::BuiltinVariantLists const & FcnImpl_0::getAllVariants() {\n"
          "    using CalderWyn::builtin::fnatlas::BuiltinVariantLists;\n"
          "    using VariantList = CalderWyn::builtin::fnatlas::BuiltinVariantLists::VariantList;\n"
          "    static BuiltinVariantLists const variants{std::initializer_list<VariantList>{\n"
          "makeVariant0()\n"
          "    }};\n    return variants;\n}\n"
          "\nFcnImpl_0::FcnImpl_0(Kfh_KORVEN_fn* const decorator)\n"
          "    : CalderWyn::builtin::BuiltinFcn(\"pkg.fn\",\n"
          "     Self::MakeCapabilityChecks::type::get(),\n"
          "     Self::getAllVariants(),\n"
          "     Self::getDefaultImplementation(),\n"
          "     decorator) {\n}\n\n");
}

TEST_F(BuiltinDominantTypeTextTest, PlainBuiltinWithOnlyTheDefaultVariantSharesTheEmptyVariantList) {
  BuiltinInfo builtin("plus", SourceLocation("x.cpp", 1));
  // Inserted as double and then cell, but expected as cell = FcnImpl_0 and double = FcnImpl_1, so
  // the numbering follows the sorted type names and not the insertion.
  builtin.dominantTypes.emplace("double", dominantType("plus", "double"));
  builtin.dominantTypes.emplace("cell", dominantType("plus", "cell"));

  const auto classes = builtin.generateImplementationClasses(output.streams(), output.options());
  EXPECT_EQ(classes, (std::unordered_map<std::string, std::string>{{"cell", "FcnImpl_0"}, {"double", "FcnImpl_1"}}));

  const std::string header = output.file("microservice_impl.hpp");
  const std::string source = output.file("microservice_impl.cpp");
  // No signature matching is set, so the relaxed tolerance is written.
  EXPECT_THAT(header, HasSubstr("signatureTolerance = "
                                "CalderWyn::builtin::types::SignatureTolerance::RELAXED_VARIANT_SIGNATURE;\n"));
  // Without required capabilities the template still appears, with an empty argument list.
  EXPECT_THAT(header, HasSubstr("CapabilityChecks<>;\n"));
  EXPECT_THAT(header, HasSubstr("NeedsReporting::YES;\n"));
  // A name without a dot has no namespace to register in, so neither the declaration nor, further
  // down, the definition may appear.
  EXPECT_THAT(header, Not(HasSubstr("registerNamespaceFunction")));
  // The end of the class directly after getFuncRuntimeInfo_0 proves that no runtime information
  // was declared for a second variant.
  EXPECT_THAT(header, HasSubstr("getAllVariants();\n\n"
                                "    static CalderWyn::builtin::fnatlas::FuncRuntimeInfo  getFuncRuntimeInfo_0();\n\n"
                                "};\n\n"));
  // With only the default there is nothing to list, so the function returns the shared empty list
  // and does not build one of its own.
  EXPECT_THAT(source, HasSubstr("CalderWyn::builtin::fnatlas::BuiltinVariantLists const & "
                                "FcnImpl_1::getAllVariants() {\n    return getEmptyVariants();\n}\n"));
  EXPECT_THAT(source, Not(HasSubstr("registerNamespaceFunction")));
  // The classes must also be written in the order of their numbers, cell before double.
  EXPECT_LT(source.find("return \"cell\""), source.find("return \"double\""));
}

TEST_F(BuiltinDominantTypeTextTest, VariantListSeparatesExpressionsAndNamespacePartsKeepEmptyNames) {
  // Splitting at both dots gives a, an empty name and c. The last part is the function name, and
  // the empty middle part must stay in the list as "".
  BuiltinInfo builtin("a..c", SourceLocation("x.cpp", 1));
  BuiltinDominantType type = dominantType("a..c", ":all:");
  type.variants.insert(voidVariant("h1"));
  // Two variants besides the default are the fewest that show the separator: a comma on a line of
  // its own between makeVariant0() and makeVariant1(), with none after the last.
  type.variants.insert(voidVariant("h2"));
  type.writeImplementationClass(output.streams(), output.options(), builtin, "");

  const std::string source = output.file("microservice_impl.cpp");
  EXPECT_THAT(source, HasSubstr("std::initializer_list<VariantList>{\nmakeVariant0()\n,\n"
                                "            makeVariant1()\n    }};\n"));
  EXPECT_THAT(source, HasSubstr("namespaceVec = {\"a\",\"\"};\n"));
  EXPECT_THAT(source, HasSubstr("registerNamespaceFunctionHelper(namespaceVec, \"c\", "));
  // No feature is set here, so the body starts directly with the guid and has no feature test
  // around it.
  EXPECT_THAT(source, HasSubstr("scopeInPkg)\n{        auto guid = getStaticGuid();\n"));
  // Without the feature test, the two closing braces are followed at once by the next function;
  // the first test expects a further brace in between.
  EXPECT_THAT(source,
              HasSubstr("        }}\nCalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_0::getFuncRuntimeInfo_1"));
}

TEST_F(BuiltinDominantTypeTextTest, DefaultOnlyTagsWithoutGeneratedDefaultEndTheRunUnderExperimentalFeatures) {
  const BuiltinInfo builtin("plus", SourceLocation("x.cpp", 1));
  BuiltinDominantType type = dominantType("plus", "double");
  type.doxygenTags.insert(SimpleDoxygenTag{"qvNargin", SourceLocation("x.cpp", 7)});
  {
    const testing::ExperimentalScope experimental(false);
    type.writeImplementationClass(output.streams(), output.options(), builtin, "");  // no check without them
  }
  const testing::ExperimentalScope experimental(true);
  // The call ends the process, so it runs in a child process whose exit status and error output
  // are compared. The scope opened above must still be alive here, because the check applies only
  // while the switch is on.
  EXPECT_EXIT(type.writeImplementationClass(output.streams(), output.options(), builtin, ""),
              ExitedWithCode(TAG_CAN_ONLY_ON_DEFAULT),
              HasSubstr("x.cpp(7): error TAG_CAN_ONLY_ON_DEFAULT:  qvNargin: "));
}

}  // namespace
}  // namespace fnatlas
