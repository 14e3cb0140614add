/*
 * Compares the C++ text generated for indexable classes with the exact text expected, or with key
 * pieces of it. A test builds class records, lets them write through the streams of a
 * GeneratedOutput, and then reads the resulting files. All writing has to come before the first
 * output.file() or makeFragmentLines() call, which closes the streams. The fixture gives every
 * test its own output folder and restarted counters, so file numbers begin at 00. Small made-up
 * signatures and typeTraits() supply the parts that several expectations share.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/records/tests/GeneratedOutput.h"
#include "fnatlas/records/CppClassDownstreamInfo.h"
#include "fnatlas/records/KORVENClassInfo.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace ozkIndexing;

// The mayThrow flag decides two parts of the expected text: false gives noexcept(true) and
// HasExceptions::NO, true gives noexcept(false) and HasExceptions::YES. The line reappears in a
// static_assert message, where 10 becomes geo.cpp:10. The flags left unset here, for warnings,
// calls into KORVEN and side effects, are expected as YES.
OzkIndexingFunctionInfo indexingFunction(const std::string& implementation, std::vector<std::string> args,
                                         std::vector<std::string> returnTypes, bool mayThrow, int line) {
  OzkIndexingFunctionInfo info(SourceLocation("geo.cpp", line));
  info.setFcnImpl(implementation);
  // The declaration is expected in the header word for word, so a marker such as "fwd geo::ref;"
  // is enough, and it need not be valid C++.
  info.setFwdDeclaration("fwd " + implementation + ";");
  info.setArgs(std::move(args));
  info.setReturnTypes(std::move(returnTypes));
  info.setMayThrowErrors(mayThrow);
  return info;
}

// The name has no leading ::, unlike the one in parenAssign(). The wrapper lines are expected to
// print ::geo::ref and ::geo::asg alike, while the static_cast and the quoted name keep the
// spelling given here.
OzkIndexingFunctionInfo parenReference() { return indexingFunction("geo::ref", {"C const&", "I"}, {"R"}, false, 10); }

// An empty list of return types is expected to come out as void, which gives the signature
// void(*)(C&,V,I).
OzkIndexingFunctionInfo parenAssign() { return indexingFunction("::geo::asg", {"C&", "V", "I"}, {}, true, 20); }

// Builds the header text expected for one class: a KorvenClassName specialization at global scope,
// then eight TypeTraitsImpl specializations. The text starts by closing NS and ends by reopening
// it, so whatever is written next is inside NS again. The type is pasted in as given, so callers
// pass it with its leading ::, as in ::geo::Circle.
std::string typeTraits(const std::string& type, const std::string& korvenName, int variantId) {
  std::string text =
      "\n} /* namespace NS */\n\ntemplate<typename CppName> struct KorvenClassName;\n"
      "template<> struct BUILTIN_INTERFACE_HIDDEN KorvenClassName<" +
      type + "> {\n    static const char* get() { return \"" + korvenName +
      "\"; }\n};\n\nnamespace CalderWyn::builtin::types {\n";
  // Two constness forms times four reference forms make the eight specializations. The nesting
  // fixes their order, because the result is compared as one string: the four without const come
  // first, then the four with it.
  for (const std::string constness : {"", " const"}) {
    for (const std::string reference : {"", "&", " const&", " &&"}) {
      // The const stands before the type inside intrusive_ptr but after it in the base class. For
      // ::geo::Circle the second round gives intrusive_ptr< const::geo::Circle> and
      // OzkObjectTypeTraitsImpl<::geo::Circle const, and the spaces are part of the comparison.
      text += "template<>\nstruct TypeTraitsImpl<boost::intrusive_ptr<" + constness + type + ">" + reference +
              ">\n : public fnatlas::OzkObjectTypeTraitsImpl<" + type + constness + ", " + std::to_string(variantId) +
              ", " + type + "::IndexedAssignmentReturnsOzkObject(), &::KorvenClassName<" + type + ">::get>{};\n\n";
    }
  }
  return text + "}  // namespace CalderWyn::builtin::types\n\nnamespace NS{\n\n";
}

class CppClassInfoTextTest : public ::testing::Test {
 protected:
  // Several tests create geo::Circle under the same script name, so variants registered by one
  // must not carry over to the next.
  void SetUp() override { resetRegisteredOzkObjectVariantsForTesting(); }

  testing::GeneratedOutput output;
  // The streams are already open on the folder when a test calls this, so clearing the directory
  // in a copy does not move any file. It changes what the writer chooses: the class source goes to
  // microservice_impl.cpp, without a numbered file or a line in the make fragment.
  Options withoutOutputDirectory() const {
    Options options = output.options();
    options.outputDirectory.clear();
    return options;
  }
};

TEST_F(CppClassInfoTextTest, ClassWithoutIndexingFunctionsGetsItsOwnSourceFile) {
  const CppClassInfo circle("geo::Circle", SourceLocation("geo.hpp", 4), "Circle", "N3geo6CircleE");
  // The variant id is passed in, not counted. The 2 has to turn up both in the header's traits and
  // in setVariantID(2), while the file number still starts at 00.
  circle.writeClassSource(output.streams(), output.options(), 2);

  EXPECT_EQ(output.file("microservice_impl.hpp"), typeTraits("::geo::Circle", "Circle", 2));
  EXPECT_EQ(output.makeFragmentLines(), std::vector<std::string>{"FNATLAS_GENERATED_SRC += CppClassInfo_00.cpp"});
  EXPECT_EQ(output.file("CppClassInfo_00.cpp"),
            "/// @file CppClassInfo_00.cpp\n\n#include \"microservice_impl.hpp\"\n\nnamespace NS {\n\n"
            "\nvoid initializeCppClass(::geo::Circle const*) {\n"
            "    ::CalderWyn::builtin::fnatlas::OzkObjectID<::geo::Circle>::setVariantID(2);\n"
            "    ::CalderWyn::builtin::fnatlas::OzkObjectID<::geo::Circle>::setKorvenNameGetter(&::KorvenClassName<"
            "::geo::Circle>::get);\n"
            "\n    using OzkObjectVariant = ::geo::Circle;\n"
            "    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;\n"
            "\n    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), "
            "OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());\n"
            "    }\n} /* namespace NS */\n\n");
  // The class source went to its own file, so the shared source must have received nothing.
  EXPECT_EQ(output.file("microservice_impl.cpp"), "");
}

TEST_F(CppClassInfoTextTest, RequiredIndexingOperationsGetWrappersDefaultChecksAndRegisterLoops) {
  CppClassInfo circle("geo::Circle", SourceLocation("geo.hpp", 4), "Circle", "N3geo6CircleE");
  circle.addIndexingFunction(ParenReference, parenReference());
  circle.addIndexingFunction(ParenAssign, parenAssign());
  circle.writeClassSource(output.streams(), withoutOutputDirectory(), 0);

  // Both forward declarations stand between a closing and a reopening of NS, which puts them at
  // global scope, where a qualified name such as ::geo::asg belongs. They follow the traits,
  // ParenReference before ParenAssign.
  EXPECT_EQ(output.file("microservice_impl.hpp"), typeTraits("::geo::Circle", "Circle", 0) +
                                                      "\n} /* namespace NS */\nfwd geo::ref;\n\nnamespace NS {\n"
                                                      "\n} /* namespace NS */\nfwd ::geo::asg;\n\nnamespace NS {\n");
  EXPECT_EQ(output.makeFragmentLines(), std::vector<std::string>{});
  // The expected function sets the id and name getter, builds the method table and variants in a
  // lambda, then registers the class, the default methods and the variants, in that order. The two
  // loops treat input types differently. For ParenReference, with {C const&, I}, the first is
  // skipped and the range starts at the second. For ParenAssign, with {C&, V, I}, the second is
  // passed by itself as the assigned type and the range starts at the third.
  EXPECT_EQ(
      output.file("microservice_impl.cpp"),
      "\nvoid initializeCppClass(::geo::Circle const*) {\n"
      "    ::CalderWyn::builtin::fnatlas::OzkObjectID<::geo::Circle>::setVariantID(0);\n"
      "    ::CalderWyn::builtin::fnatlas::OzkObjectID<::geo::Circle>::setKorvenNameGetter(&::KorvenClassName<"
      "::geo::Circle>::get);\n"
      "\n    using OzkObjectVariant = ::geo::Circle;\n"
      "    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;\n"
      "\n    using OzkObjectIndexingVariants = ::CalderWyn::builtin::fnatlas::OzkObjectIndexingVariants;\n"
      "    using HasExceptions = ::CalderWyn::builtin::BuiltinVariant::HasExceptions;\n"
      "    using HasWarnings = ::CalderWyn::builtin::BuiltinVariant::HasWarnings;\n"
      "    using OzkIndexingIndexingStruct = ::CalderWyn::builtin::fnatlas::OzkIndexingIndexingStruct;\n"
      "    using CallsIntoKorven = ::CalderWyn::builtin::fnatlas::CallsIntoKorven;\n"
      "    using HasSideEffects = ::CalderWyn::builtin::fnatlas::HasSideEffects;\n\n"
      "    static const OzkObjectIndexingVariants ozkOptimizedVariants = []() {\n"
      "        using OzkObjectVariant = ::geo::Circle;\n"
      "        std::string ozkObject = \"Circle\";\n"
      "        OzkObjectIndexingVariants indexingVariants;\n"
      "        static ::CalderWyn::ozk::OzkObjectDefaultIndexingMethods const methods = {\n"
      "            &::CalderWyn::builtin::fnatlas::wrapParenReference<R(*)(C const&,I) noexcept(true), ::geo::ref, "
      "OzkObjectVariant>,\n"
      "            &::CalderWyn::builtin::fnatlas::wrapParenAssign<void(*)(C&,V,I) noexcept(false), ::geo::asg, "
      "OzkObjectVariant>,\n"
      "        };\n"
      "        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<R(*)(C const&,I) "
      "noexcept(true)>::valid, \"Indexing function at geo.cpp:10 uses an unsupported type.\");\n\n"
      "        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<void(*)(C&,V,I) "
      "noexcept(false)>::valid, \"Indexing function at geo.cpp:20 uses an unsupported type.\");\n\n"
      "        indexingVariants.defaultMethods = methods;\n"
      "        {\n            using DefaultSigs = ::CalderWyn::builtin::fnatlas::DefaultSigs<\n"
      "                ::CalderWyn::builtin::fnatlas::isDefaultParenReferenceSig,\n"
      "                OzkObjectVariant\n"
      "            ,R(*)(C const&,I) noexcept(true)\n"
      "            >;\n"
      "            static_assert(DefaultSigs::value == 1u, \"Only one DefaultParenReferenceIndexing Function "
      "allowed.\");\n"
      "        }\n\n"
      "            ::CalderWyn::builtin::fnatlas::addDefaultOrOptimizedParenReference<\n"
      "                R(*)(C const&,I) noexcept(true),\n"
      "                static_cast<R(*)(C const&,I) noexcept(true)>(geo::ref),\n"
      "                OzkObjectVariant,\n"
      "                HasExceptions::NO,\n"
      "                HasWarnings::YES\n"
      "                >(\n"
      "                indexingVariants.defaultMethods,\n"
      "                indexingVariants.parenReference,\n"
      "                OzkIndexingIndexingStruct{\"geo::ref\",\n"
      "                    CallsIntoKorven::YES,\n"
      "                    HasSideEffects::YES},\n"
      "                ozkObject\n"
      "                );\n\n"
      "        {\n            using DefaultSigs = ::CalderWyn::builtin::fnatlas::DefaultSigs<\n"
      "                ::CalderWyn::builtin::fnatlas::isDefaultParenAssignSig,\n"
      "                OzkObjectVariant\n"
      "            ,void(*)(C&,V,I) noexcept(false)\n"
      "            >;\n"
      "            static_assert(DefaultSigs::value == 1u, \"Only one DefaultParenAssignIndexing Function "
      "allowed.\");\n"
      "        }\n\n"
      "            ::CalderWyn::builtin::fnatlas::addDefaultOrOptimizedParenAssign<\n"
      "                void(*)(C&,V,I) noexcept(false),\n"
      "                static_cast<void(*)(C&,V,I) noexcept(false)>(::geo::asg),\n"
      "                OzkObjectVariant,\n"
      "                HasExceptions::YES,\n"
      "                HasWarnings::YES\n"
      "                >(\n"
      "                indexingVariants.defaultMethods,\n"
      "                indexingVariants.parenAssign,\n"
      "                OzkIndexingIndexingStruct{\"::geo::asg\",\n"
      "                    CallsIntoKorven::YES,\n"
      "                    HasSideEffects::YES},\n"
      "                ozkObject\n"
      "                );\n\n"
      "            return indexingVariants;\n        }();\n\n"
      "\n    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), "
      "OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());\n"
      "    ::CalderWyn::builtin::fnatlas::registerOzkObjectDefaultIndexingMethodsHelper(OzkObjectID::getKORVENName(), "
      "OzkObjectID::getStaticVariantID(), \n"
      "            OzkObjectID::IndexedAssignmentReturnsOzkObject(), ozkOptimizedVariants.defaultMethods);\n\n"
      "    for (auto& [variant1, variant2] : ozkOptimizedVariants.parenReference) {\n"
      "        ::CalderWyn::builtin::fnatlas::registerParenReferenceVariant(\n"
      "                OzkObjectID::getKORVENName(),\n"
      "                OzkObjectID::getStaticVariantID(),\n"
      "                variant1,\n"
      "                variant2,\n"
      "                variant1.outputTypes.front(),\n"
      "                boost::make_iterator_range<std::string*>(\n"
      "const_cast<std::string*>(&(*++std::begin(variant1.inputTypes)))\n"
      ",                     const_cast<std::string*>(&(*std::end(variant1.inputTypes)))));\n"
      "    }\n"
      "    for (auto& [variant1, variant2] : ozkOptimizedVariants.parenAssign) {\n"
      "        ::CalderWyn::builtin::fnatlas::registerParenAssignVariant(\n"
      "                OzkObjectID::getKORVENName(),\n"
      "                OzkObjectID::getStaticVariantID(),\n"
      "                variant1,\n"
      "                variant2,\n"
      "                *++variant1.inputTypes.begin(),\n"
      "                boost::make_iterator_range<std::string*>(\n"
      "const_cast<std::string*>(&(*(std::begin(variant1.inputTypes) + 2)))\n"
      ",                     const_cast<std::string*>(&(*std::end(variant1.inputTypes)))),\n"
      "                \n"
      "            false);\n"
      "    }\n"
      "    }\n} /* namespace NS */\n\n");
}

TEST_F(CppClassInfoTextTest, MissingRequiredIndexingOperationEndsTheRunOnlyWithAnOutputDirectory) {
  CppClassInfo circle("geo::Circle", SourceLocation("geo.hpp", 4), "Circle", "N3geo6CircleE");
  circle.addIndexingFunction(ParenReference, parenReference());
  // EXPECT_EXIT runs the statement in a child process. The exit therefore leaves this process's
  // streams open, and the call below can still write to them.
  EXPECT_EXIT(circle.writeClassSource(output.streams(), output.options(), 0),
              ExitedWithCode(MISSING_DEFAULT_IMPLEMENTATION),
              HasSubstr("error MISSING_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: OzkObject 'Circle' is missing "
                        "default indexing function for ParenAssign\n"));
  // With no output directory the same gap is accepted. The signature check for ParenAssign is then
  // left out, but the loop that registers its variants is still written.
  circle.writeClassSource(output.streams(), withoutOutputDirectory(), 0);
  const std::string source = output.file("microservice_impl.cpp");
  EXPECT_THAT(source, HasSubstr("isDefaultParenReferenceSig"));
  EXPECT_THAT(source, Not(HasSubstr("isDefaultParenAssignSig")));
  EXPECT_THAT(source, HasSubstr("ozkOptimizedVariants.parenAssign) {\n"));
}

TEST_F(CppClassInfoTextTest, DownstreamClassHasNoTraitsVariantSetupOrRegistration) {
  CppClassDownstreamInfo far("geo::Far", SourceLocation("far.cpp", 3), "kqUNKNOWN_CLASS", "kqFAKE_MANGLED_NAME");
  far.addIndexingFunction(ParenReference, parenReference());
  far.addIndexingFunction(ParenAssign, parenAssign());
  // The id converts to the largest 64-bit value, 2^64 - 1. It is of no consequence to the text,
  // since the function checked below starts without a setVariantID() call.
  far.writeClassSource(output.streams(), output.options(), static_cast<std::uint64_t>(-1));
  far.writeInitializeCppClass(output.streams());

  // The header holds the forward declarations and then the initializer's declaration, in the order
  // of the two write calls above. No text from typeTraits() comes before them.
  EXPECT_EQ(output.file("microservice_impl.hpp"),
            "\n} /* namespace NS */\nfwd geo::ref;\n\nnamespace NS {\n"
            "\n} /* namespace NS */\nfwd ::geo::asg;\n\nnamespace NS {\n"
            "BUILTIN_INTERFACE_HIDDEN\nvoid initializeCppClass(::geo::Far const*);\n\n");
  // The null pointer carries nothing but its type, which picks the right initializeCppClass()
  // overload. The generated definitions leave that parameter unnamed, so its value is not read.
  EXPECT_EQ(output.file("microservice_impl.cpp"), "    initializeCppClass(static_cast<::geo::Far const*>(nullptr));\n");
  const std::string source = output.file("CppClassInfo_00.cpp");
  // The using line follows the opening brace directly, in the place where an ordinary class sets
  // its variant id and name getter.
  EXPECT_THAT(source, HasSubstr("\nvoid initializeCppClass(::geo::Far const*) {\n"
                                "\n    using OzkObjectVariant = ::geo::Far;\n"));
  EXPECT_THAT(source, HasSubstr("std::string ozkObject = \"kqUNKNOWN_CLASS\";\n"));
  // The search text ends in an opening parenthesis so that it matches a call to this one helper.
  // The default methods are still registered, right after the lambda, as the last check shows.
  EXPECT_THAT(source, Not(HasSubstr("registerOzkObjectHelper(")));
  EXPECT_THAT(source, HasSubstr("            return indexingVariants;\n        }();\n\n"
                                "    ::CalderWyn::builtin::fnatlas::registerOzkObjectDefaultIndexingMethodsHelper("));
}

TEST_F(CppClassInfoTextTest, ScriptLanguageClassNumbersItsVariantsFilesAndServiceEntries) {
  KORVENClassInfo shapes("Shape", SourceLocation("geo.hpp", 1));
  // Square is added first but comes out last: the variants are numbered Circle 0, Disk 1, Square
  // 2, whatever the order of these calls. Their names and their line numbers 4, 6 and 9 both agree
  // with that order.
  shapes.checkUniqueVariant(CppClassInfo("geo::Square", SourceLocation("geo.hpp", 9), "Shape", "SQ"));
  shapes.checkUniqueVariant(CppClassInfo("geo::Circle", SourceLocation("geo.hpp", 4), "Shape", "CI"));
  shapes.checkUniqueVariant(CppClassInfo("geo::Disk", SourceLocation("geo.hpp", 6), "Shape", "CI"));
  KORVENClassInfo lines("Line", SourceLocation("geo.hpp", 12));
  lines.checkUniqueVariant(CppClassInfo("geo::Line", SourceLocation("geo.hpp", 12), "Line", "LI"));

  shapes.writeClassSources(output.streams(), output.options());
  Json::Value components(Json::arrayValue);
  // One counter runs through both calls below. Line takes 0, the three Shape variants take 1, 2
  // and 3, and 4 is left as the next free number. Giving each class a counter of its own would
  // repeat the manager names.
  std::uint64_t counter = 0;
  lines.appendServiceManifestEntries(output.streams(), output.options(), counter, components);
  shapes.appendServiceManifestEntries(output.streams(), output.options(), counter, components);
  shapes.writeInitialization(output.streams(), output.options());
  Json::Value variantIds(Json::objectValue);
  shapes.addVariantIdsJson(variantIds);

  EXPECT_EQ(counter, 4u);
  // Manager numbers and variant ids are separate: Square is OzkObjectMgr3, counted across both
  // classes, but has variant id 2 within Shape.
  testing::expectJson(components[3], R"({"implementation-class": "NS::OzkObjectMgr3",
      "properties": {"cppMangledTypeName": "SQ"},
      "service": {"interfaces": ["CalderWyn::builtin::fnatlas::IOzkObjectModuleMgr"]}})");
  EXPECT_EQ(components[0]["implementation-class"].asString(), "NS::OzkObjectMgr0");
  // Circle and Disk share a mangled name: the later variant's entry stays.
  testing::expectJson(variantIds, R"({"CI": {"kqClassName": "Shape", "variantId": 1},
      "SQ": {"kqClassName": "Shape", "variantId": 2}})");

  // File numbers and variant ids agree here because Shape is the one class whose sources are
  // written and the file counter starts at zero.
  EXPECT_THAT(output.file("CppClassInfo_00.cpp"), HasSubstr("OzkObjectID<::geo::Circle>::setVariantID(0);"));
  EXPECT_THAT(output.file("CppClassInfo_01.cpp"), HasSubstr("OzkObjectID<::geo::Disk>::setVariantID(1);"));
  EXPECT_THAT(output.file("CppClassInfo_02.cpp"), HasSubstr("OzkObjectID<::geo::Square>::setVariantID(2);"));
  EXPECT_EQ(output.makeFragmentLines(), (std::vector<std::string>{"FNATLAS_GENERATED_SRC += CppClassInfo_00.cpp",
                                                                  "FNATLAS_GENERATED_SRC += CppClassInfo_01.cpp",
                                                                  "FNATLAS_GENERATED_SRC += CppClassInfo_02.cpp"}));
  const std::string header = output.file("microservice_impl.hpp");
  // The manager aliases stand in counter order across the classes, so Line's OzkObjectMgr0 comes
  // directly before the first one of Shape.
  EXPECT_THAT(header, HasSubstr("using OzkObjectMgr0 = ::CalderWyn::builtin::fnatlas::IOzkObjectModuleMgrImpl<"
                                "NS::IBuiltinModuleImpl>;\n\nusing OzkObjectMgr1 = "));
  EXPECT_THAT(header, HasSubstr("void initializeCppClass(::geo::Square const*);\n\n"));
  // The initializer is called once for each variant, but the finder is set once for the whole
  // class and after those calls.
  EXPECT_EQ(output.file("microservice_impl.cpp"),
            "    initializeCppClass(static_cast<::geo::Circle const*>(nullptr));\n"
            "    initializeCppClass(static_cast<::geo::Disk const*>(nullptr));\n"
            "    initializeCppClass(static_cast<::geo::Square const*>(nullptr));\n"
            "    ::CalderWyn::builtin::ozkobject::setKfhFinder(\"Shape\", kfhFinder);\n");
}

}  // namespace
}  // namespace fnatlas
