/*
 * Writes the output of hand-built records into a temporary folder and compares the generated
 * header, source and JSON document with expected fragments. Each test fills a Records object,
 * adjusts the fixture's options, calls write and reads the files back. A second write in the same
 * test replaces the files of the first, so text needed later must be read before it. Numbered
 * names such as FcnImpl_0, the experimental switch, QV_ANCHOR and the working directory belong to
 * the whole process, so they are reset or restored around the tests that depend on them.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/reader.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/driver/ModuleSources.h"
#include "fnatlas/records/GeneratedTextCounters.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/testing/TestFiles.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

// A parse failure is recorded with the offending text but does not stop the test, so the
// comparisons after it still run. Comparing parsed values rather than text makes member order and
// spacing irrelevant.
Json::Value parse(const std::string& text) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

// Builds a builtin with one dominant type and one variant. Leaving out the visibility means that
// no scope was given at all, which is a different state from PackageScope::NotProvided.
BuiltinInfo builtin(const std::string& name, const std::string& dominantClass,
                    std::optional<PackageScope> visibility = std::nullopt) {
  BuiltinInfo info(name, SourceLocation("b.cpp", 1));
  BuiltinDominantType type("demo", SourceLocation("b.cpp", 2), name, dominantClass);
  BuiltinVariant variant(SourceLocation("b.cpp", 2));
  variant.setFcnImpl("impl::" + name);
  variant.setFwdDeclaration("void f();");
  type.variants.insert(variant);
  type.visibilityInPackage = visibility;
  info.dominantTypes.emplace(dominantClass, type);
  return info;
}

// GoogleTest creates a new fixture object for each test, so folder and options start fresh every
// time. Only process-wide state needs the explicit resets.
class ModuleOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.moduleName = "demo";
    options.implNamespace = "NS";
    options.outputDirectory = folder.path().string();
    options.jsonPath = folder.file("demo.json");
    // The expected class names start at number 0, so counts left by an earlier test in the same
    // process would break them. QV_ANCHOR is cleared as well, because a value from the caller's
    // environment would change how includes are written.
    resetGeneratedTextCountersForTesting();
    ::unsetenv("QV_ANCHOR");
  }
  // Undoes what a test may have changed for the whole process, so that the order of the tests does
  // not matter.
  void TearDown() override {
    resetGlobalOptionsForTesting();
    ::unsetenv("QV_ANCHOR");
  }

  /// Writes the module output of `records` and closes the streams.
  void write(const Records& records) {
    // The streams are closed before anything reads the files; otherwise text still held in a
    // buffer could be missing.
    OutputStreams streams;
    streams.open(options);
    records.writeModuleOutput(streams, options);
    streams.close();
  }
  // Each call reads the file again, and its name does not follow options.moduleName. Keep the
  // returned string if another write comes before the check.
  std::string header() const { return testing::readFile(folder.file("microservice_impl.hpp")); }
  std::string source() const { return testing::readFile(folder.file("microservice_impl.cpp")); }
  Json::Value document() const { return parse(testing::readFile(folder.file("demo.json"))); }

  testing::TemporaryFolder folder;
  Options options;
};

TEST_F(ModuleOutputTest, EmptyModuleHasTheThreeSectionsAndNoComponents) {
  write(Records());
  const Json::Value json = document();
  // This list must match completely, so it also proves that an empty module has no "scr" member.
  EXPECT_EQ(json.getMemberNames(), std::vector<std::string>{"qvbuiltins"});
  // The three sections are present as empty arrays, neither null nor left out, while the optional
  // sections checked below are missing entirely.
  EXPECT_EQ(json["qvbuiltins"]["fcn_reg"], Json::Value(Json::arrayValue));
  EXPECT_EQ(json["qvbuiltins"]["namespace_functions"], Json::Value(Json::arrayValue));
  EXPECT_EQ(json["qvbuiltins"]["cls_reg"], Json::Value(Json::arrayValue));
  EXPECT_EQ(json["qvbuiltins"]["dispatcher_schema_version"].asUInt(), 2u);
  EXPECT_FALSE(json["qvbuiltins"].isMember("dynamic_namespaces"));
  EXPECT_FALSE(json["qvbuiltins"].isMember("ozk_objects"));
  EXPECT_THAT(testing::readFile(folder.file("demo.json")), ::testing::EndsWith("}\n\n"));

  EXPECT_THAT(source(), HasSubstr("    static const FactoryMap accessors = {\n\n    };\n"));
  // An empty list still leaves one line holding just the eight spaces of indentation.
  EXPECT_THAT(source(), HasSubstr("    static std::initializer_list<std::string> const upstreamOzkObjects {\n"
                                  "        \n    };\n"));
  EXPECT_THAT(header(), HasSubstr("class BUILTIN_INTERFACE_HIDDEN IBuiltinModuleImpl final"));
}

TEST_F(ModuleOutputTest, RegistrationsBecomeJsonSectionsInSetOrder) {
  Records records;
  // Inserted in reverse, so the expected order pkg.a, pkg.b can only come from sorting. pkg.a also
  // shows that a NotProvided scope and an empty feature leave no members behind.
  records.namespaceFunctions.insert(KRegInfo("pkg.b", PackageScope::Public, "Feat"));
  records.namespaceFunctions.insert(KRegInfo("pkg.a", PackageScope::NotProvided, ""));
  records.classRegistrations.insert(KRegInfo("Cls", PackageScope::LegacyPath, ""));
  records.dynamicNamespaces = {"zz", "aa"};
  records.rewrites.insert(Rewrite());
  // Fix level 0 keeps the rewrite out of the document even though the records hold one. Level 1
  // below writes it from the same records.
  options.fixLevel = 0;
  write(records);
  Json::Value builtins = document()["qvbuiltins"];
  EXPECT_EQ(builtins["namespace_functions"], parse(R"([{"name": "pkg.a"},
      {"name": "pkg.b", "scope": "Public", "featureControl": "Feat"}])"));
  EXPECT_EQ(builtins["cls_reg"], parse(R"([{"name": "Cls", "scope": "LegacyPath"}])"));
  EXPECT_EQ(builtins["dynamic_namespaces"], parse(R"([{"name": "aa"}, {"name": "zz"}])"));
  EXPECT_FALSE(builtins.isMember("rewrites"));

  options.fixLevel = 1;
  write(records);
  EXPECT_EQ(document()["qvbuiltins"]["rewrites"].size(), 1u);
}

TEST_F(ModuleOutputTest, BuiltinsFillTheAccessorTableAndNamespaceFunctionsRegisterThemselves) {
  Records records;
  // Inserted first but numbered last: "pkg.fn" and "pkg.open" sort before "plain", which therefore
  // becomes FcnImpl_2.
  records.builtinInfos.insert(builtin("plain", "double"));
  records.builtinInfos.insert(builtin("pkg.fn", ":all:", PackageScope::Private));
  records.builtinInfos.insert(builtin("pkg.open", ":all:"));
  write(records);

  // Classes are numbered in builtin-name order: pkg.fn, pkg.open, plain.
  EXPECT_EQ(document()["qvbuiltins"]["fcn_reg"].size(), 3u);
  EXPECT_THAT(source(), HasSubstr("    static const FactoryMap accessors = {\n"
                                  "        {FcnImpl_0::getStaticGuid(), &makeBuiltinFcn<FcnImpl_0>},\n"
                                  "        {FcnImpl_1::getStaticGuid(), &makeBuiltinFcn<FcnImpl_1>},\n"
                                  "        {FcnImpl_2::getStaticGuid(), &makeBuiltinFcn<FcnImpl_2>}\n"
                                  "    };\n"));
  // The two namespace functions register themselves after initThisModule, while plain appears only
  // in the accessor table. Without a package name both optional arguments are std::nullopt, even
  // for pkg.fn, which has a Private visibility.
  EXPECT_THAT(source(), HasSubstr("// invoke developer-specific initialization functions.\n"
                                  "initThisModule();\n"
                                  "FcnImpl_0::registerNamespaceFunction(guidPkgFuncMap, std::nullopt, std::nullopt);\n"
                                  "FcnImpl_1::registerNamespaceFunction(guidPkgFuncMap, std::nullopt, std::nullopt);\n"
                                  "    // if we have reached the end without throwing, increment counter\n"));
  EXPECT_THAT(source(), Not(HasSubstr("getPkgIdInVec")));
}

TEST_F(ModuleOutputTest, PackageModuleLooksUpItsPackageAndScopesNamespaceFunctions) {
  Records records;
  // The quote in the name shows that it is escaped wherever it lands inside a generated string
  // literal, both in the lookup and in its error text.
  records.moduleData.setPackageName("my\"pkg");
  // Selects the form of initialization checked below: a direct call when isPerQVZ() holds, and
  // otherwise one guarded by std::call_once.
  records.moduleData.initPerYORBByDefault = true;
  records.builtinInfos.insert(builtin("pkg.fn", ":all:", PackageScope::Private));
  records.builtinInfos.insert(builtin("pkg.open", ":all:"));
  write(records);

  EXPECT_THAT(source(), HasSubstr("qvpkg::PackageName{USTR(\"my\\\"pkg\")}"));
  EXPECT_THAT(source(), HasSubstr("errStr << \"No package matching name '\" \"my\\\"pkg\" \"' was found.\""));
  EXPECT_THAT(source(), HasSubstr("return packages; }\n\nnamespace NS {\n"));
  // The order matters: the package id is looked up first because both the initialization and the
  // registrations use it. Both functions receive that id, but only pkg.fn has a visibility, so it
  // gets PackagePrivate and pkg.open gets std::nullopt.
  EXPECT_THAT(source(), HasSubstr("// invoke developer-specific initialization functions.\n"
                                  "auto pkgIdInVec = getPkgIdInVec();\n"
                                  "auto const runInitAndHandleSingleYORB = [&](){\n"
                                  "  if (yorb::isPerQVZ()){\n"
                                  "    initThisModule( pkgIdInVec->front());\n"
                                  "  } else {\n"
                                  "    static std::once_flag _;\n"
                                  "    std::call_once(_, initThisModule, pkgIdInVec->front());\n"
                                  "  }\n"
                                  "};\n\n"
                                  "// Now call the modinit:\n"
                                  "runInitAndHandleSingleYORB();\n"
                                  "FcnImpl_0::registerNamespaceFunction(guidPkgFuncMap, "
                                  "std::cref(pkgIdInVec->front()), yorb::SymbolScope::PackagePrivate);\n"
                                  "FcnImpl_1::registerNamespaceFunction(guidPkgFuncMap, "
                                  "std::cref(pkgIdInVec->front()), std::nullopt);\n"));
  // The header has to include <mutex> because the generated initialization uses std::once_flag and
  // std::call_once.
  EXPECT_THAT(header(), HasSubstr("using _Bool=bool;\n\n// Module initialization function uses YORB\n"
                                  "#include \"yorb/MatrixInterface.hpp\"\n#include <mutex>\n\n"));
}

TEST_F(ModuleOutputTest, SymbolScopeNamesOfPackageVisibilities) {
  EXPECT_EQ(symbolScopeName(PackageScope::Public), "PackagePublic");
  EXPECT_EQ(symbolScopeName(PackageScope::Private), "PackagePrivate");
  // LegacyPath is the one scope whose symbol name has no Package prefix. NotProvided and an unset
  // visibility both give an empty name.
  EXPECT_EQ(symbolScopeName(PackageScope::LegacyPath), "Global");
  EXPECT_EQ(symbolScopeName(PackageScope::NotProvided), "");
  EXPECT_EQ(symbolScopeName(std::nullopt), "");
}

TEST_F(ModuleOutputTest, ObjectClassesNeedExperimentalFeaturesAndFeedTheManifestAndDebugData) {
  Records records;
  KORVENClassInfo shape("Shape", SourceLocation("g.hpp", 3));
  // Clears variants registered earlier in the process, so that geo::Circle is expected to get
  // variant id 0 below.
  resetRegisteredOzkObjectVariantsForTesting();
  // The variant has to be added before the next line puts a copy of shape into the records.
  shape.checkUniqueVariant(CppClassInfo("geo::Circle", SourceLocation("g.hpp", 4), "Shape", "CI"));
  records.ozkObjects.emplace("Shape", shape);
  // CI is the type this module defines itself, so just UP1 and UP2 are expected among the upstream
  // types, sorted despite the order given here.
  records.usedOzkObjectTypes = {"CI", "UP2", "UP1"};
  // The failing write runs in a child process. Counters it advances there do not reach this
  // process, so the successful write below still starts numbering at 0.
  EXPECT_EXIT(write(records), ExitedWithCode(UNDER_DEVELOPMENT),
              HasSubstr("g.hpp(3): error UNDER_DEVELOPMENT:  qvClassName: OzkObject is still experimental. Please "
                        "add contact corvid-desk for information."));

  setExperimentalEnabled(true);
  write(records);
  const Json::Value json = document();
  EXPECT_EQ(json["scr"]["components"].size(), 1u);
  EXPECT_EQ(json["scr"]["components"][0]["properties"]["cppMangledTypeName"].asString(), "CI");
  EXPECT_EQ(json["qvbuiltins"]["ozk_objects"], parse(R"({"CI": {"kqClassName": "Shape", "variantId": 0}})"));
  // No class registration was added to the records; this entry comes from the object class itself.
  EXPECT_EQ(json["qvbuiltins"]["cls_reg"], parse(R"([{"name": "Shape", "scope": "LegacyPath"}])"));
  const Json::Value debug = json["qvbuiltins"]["-- debug data --"];
  EXPECT_EQ(debug["_clsvariants_"][0]["name"].asString(), "Shape");
  EXPECT_EQ(debug["_externalOzkObjectInfo_"]["_ozkObjectsFromOtherModules_"], parse(R"(["UP1", "UP2"])"));
  // The manifest in the source lists the same two types as the debug data, again without CI.
  EXPECT_THAT(source(), HasSubstr("upstreamOzkObjects {\n        \"UP1\",\n        \"UP2\"\n    };\n"));
  EXPECT_THAT(source(), HasSubstr("    initializeCppClass(static_cast<::geo::Circle const*>(nullptr));\n"
                                  "    ::CalderWyn::builtin::ozkobject::setKfhFinder(\"Shape\", kfhFinder);\n"));
  EXPECT_THAT(header(), HasSubstr("#include \"builtin/types/OzkObjectPlaceTypeTraits.hpp\"\n"
                                  "#include \"builtin/types/OzkObjectTypeTraits.hpp\"\n"));
  EXPECT_THAT(header(), HasSubstr("};\n\nusing OzkObjectMgr0 = "));
}

TEST_F(ModuleOutputTest, AdditionalIncludesAreRelativeToTheSandboxOrTheClientFolder) {
  const std::filesystem::path anchor = folder.path() / "sb";
  std::filesystem::create_directories(anchor / "korven" / "inc");
  Records records;
  // The first path covers two steps at once: "dir/.." is folded away and the quote is escaped, so
  // /abs/dir/../x".hpp is written as "/abs/x\".hpp".
  records.additionalIncludes = {"/abs/dir/../x\".hpp", (anchor / "korven" / "inc" / "a.hpp").string()};
  write(records);
  EXPECT_THAT(header(), HasSubstr("// clang-format off\n\n#include \"/abs/x\\\".hpp\"\n"));

  const std::filesystem::path previous = std::filesystem::current_path();
  // The working directory plays the part of the client folder. It belongs to the whole process,
  // hence the saved path that is put back before the checks.
  std::filesystem::current_path(anchor / "korven");
  // A #line name that exists nowhere is kept as written, never left empty.
  records.additionalIncludes = {"inc/a.hpp", "renamed.hpp"};
  write(records);
  // Kept as a string now, since the write with QV_ANCHOR set replaces the file.
  const std::string clientRelative = header();
  ::setenv("QV_ANCHOR", anchor.c_str(), 1);
  write(records);
  const std::string sandboxRelative = header();
  std::filesystem::current_path(previous);

  EXPECT_THAT(clientRelative, HasSubstr("\n#include QV_HWH_EXPAND_AND_STRINGIFY(FNATLAS_CLIENTDIR,inc/a.hpp)\n"
                                        "#include QV_HWH_EXPAND_AND_STRINGIFY(FNATLAS_CLIENTDIR,renamed.hpp)\n"
                                        "// clang-format on\n\n// end clientdir headers needed\n"));
  // Both names come out as before; setting QV_ANCHOR only changes the macro from FNATLAS_CLIENTDIR
  // to FNATLAS_SBROOT.
  EXPECT_THAT(sandboxRelative, HasSubstr("\n#include QV_HWH_EXPAND_AND_STRINGIFY(FNATLAS_SBROOT,inc/a.hpp)\n"
                                         "#include QV_HWH_EXPAND_AND_STRINGIFY(FNATLAS_SBROOT,renamed.hpp)\n"));
  EXPECT_THAT(sandboxRelative, HasSubstr("#include \"handwritten_header_macros.hpp\"\n#ifdef QV_HWH_SANDBOX_ROOT\n"));
}

TEST_F(ModuleOutputTest, LinkRunWithoutDataFileWritesAnEmptyDependencyFile) {
  options.dependencyFile = folder.file("demo.d");
  write(Records());
  // Existence is checked separately so that an empty file cannot be confused with a missing one.
  EXPECT_TRUE(std::filesystem::exists(folder.file("demo.d")));
  EXPECT_EQ(testing::readFile(folder.file("demo.d")), "");

  // The file of the first write must go, or the last check would find it even if the second write
  // created nothing.
  std::filesystem::remove(folder.file("demo.d"));
  options.dataFile = folder.file("demo.fnatlas");
  write(Records());
  EXPECT_FALSE(std::filesystem::exists(folder.file("demo.d")));
}

}  // namespace
}  // namespace fnatlas
