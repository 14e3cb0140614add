/*
 * Compares the C++ source text generated for a module's implementation with the text expected.
 * Each test fills module data, renders it into a string and matches either the whole text or
 * fragments of it. Many fragments run across the seam between two sections, which fixes their
 * order and the blank lines between them. The body of the generated initThisModule depends on a
 * registered init function, a package name, the presence of builtins and a version symbol.
 */
#include <iostream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/BuiltinModuleData.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::HasSubstr;
using ::testing::Not;

// Start of the generated terminate function, left without its closing brace so that a test can
// expect either the brace at once or a termination call first. In the generated code the zero test
// comes before the decrement, which keeps the unsigned counter from wrapping. With a count of 2,
// the first call lowers it to 1 and returns, the second reaches 0 and goes on, and a third finds 0
// and returns.
constexpr const char* kTerminateBlock =
    "void IBuiltinModuleImpl::terminate() {\n"
    "    // keep track of how many times terminate has been called and only terminate if counter has reached 0\n"
    "    if(auto& initCount = foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>().initCounter;\n"
    "       initCount == 0u || --initCount != 0u) {\n"
    "        return;\n"
    "    }\n"
    "    // invoke dependent upstream modules terminate.\n"
    "    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* "
    "initializer_list empty in C++ 20 */) {\n"
    "        auto const terminateLambda = [](IOzkObjectModuleMgr* const ozkObjectModuleMgr) -> void {\n"
    "            if (ozkObjectModuleMgr) {\n"
    "                ozkObjectModuleMgr->terminate();\n"
    "            }\n"
    "        };\n"
    "        try {\n"
    "            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, terminateLambda);\n"
    "        }\n"
    "        catch(...) {\n"
    "            std::string errorMsg(\"Upstream module terminate function threw exception, this is not supported "
    "currently. Please make sure your terminate function is noexcept. Details: \" + "
    "boost::current_exception_diagnostic_information());\n"
    "            FL_DIAG_TERMINATE(std::move(errorMsg));\n"
    "        }\n"
    "    }\n";

Options moduleOptions(const std::string& versionSymbol = "") {
  Options options;
  options.implNamespace = "NS";
  options.exportedSymbolName = versionSymbol;
  return options;
}

// With hasBuiltins false and no init function registered, the rendered text must contain something
// that gets the library loaded; the callers below choose the flag for that reason.
std::string glue(const BuiltinModuleData& data, const Options& options, bool hasBuiltins) {
  std::ostringstream out;
  data.writeModuleImplementation(out, options, hasBuiltins);
  return out.str();
}

TEST(BuiltinModuleDataText, ModuleWithOnlyBuiltinsGetsEmptyInitAndEmptyExtensionTable) {
  // Compared in full, since absence matters here: a symbol is given, yet with builtins present it
  // is not used, initThisModule has an empty body and the extension table has no entries.
  EXPECT_EQ(glue(BuiltinModuleData(), moduleOptions("sym"), true),
            std::string("} /* namespace NS */\n\n"
                        "\nnamespace {\n\nstruct IBuiltinModuleImplInitCounter {\n    size_t initCounter = 0u;\n"
                        "    using UsmScope = foundation::usm::scope::Qvz;\n};\n\n} // namespace\n\n"
                        "namespace NS {\n\n"
                        "BUILTIN_INTERFACE_HIDDEN\nvoid initThisModule() {\n}\n\n") +
                kTerminateBlock +
                "}\n} // end namespace NS\n\n"
                "\nnamespace NS {\n\n"
                "::CalderWyn::builtin::ExtensionConstructor IBuiltinModuleImpl::getExtensionConstructor(fl::uchar "
                "const* const ext) const {\n"
                "    using Pair = std::pair<fl::ustring,ExtensionConstructor>;\n"
                "    static const std::unordered_map<fl::ustring, ExtensionConstructor> constructors = {\n"
                "\n"
                "    };\n"
                "    auto const iterator = constructors.find(ext);\n"
                "    return (constructors.end() == iterator) ? nullptr : iterator->second;\n"
                "}\n\n");
}

TEST(BuiltinModuleDataText, ModuleWithNothingReferencedLoadsItself) {
  // Taking the symbol's address and passing it to forcelink makes the generated code refer to the
  // symbol. Its declaration must stand outside namespace NS and come before that use.
  const std::string withSymbol = glue(BuiltinModuleData(), moduleOptions("demo_version"), false);
  EXPECT_THAT(withSymbol, HasSubstr("} /* namespace NS */\n\n"
                                    "extern \"C\" { extern DLL_IMPORT_SYM const char* demo_version; }\n\nnamespace {"));
  EXPECT_THAT(withSymbol, HasSubstr("BUILTIN_INTERFACE_HIDDEN\nvoid initThisModule() {\n"
                                    "    const void * const sym = &demo_version;\n"
                                    "    CalderWyn::builtin::fnatlas::forcelink(sym);\n}\n\nvoid IBuiltinModuleImpl"));

  // With no symbol to refer to, the generated code looks up the library path and loads the library
  // at run time instead.
  const std::string withoutSymbol = glue(BuiltinModuleData(), moduleOptions(), false);
  EXPECT_THAT(withoutSymbol, Not(HasSubstr("extern \"C\"")));
  EXPECT_THAT(withoutSymbol,
              HasSubstr("void initThisModule() {\n"
                        "    // no implicit linkage exists, so need to explicitly load the library.\n"
                        "    auto const libPath = CalderWyn::builtin::fnatlas::getBuiltinLibraryPath();\n"
                        "    utLoadLibraryWithDiagnosticMsg(libPath.string());\n}\n\n"));
}

TEST(BuiltinModuleDataText, InitialisationWithoutTerminationWarnsAndCallsTheFunction) {
  BuiltinModuleData data;
  data.setInitialize("void modInit();", "mod::init", SourceLocation("m.cpp", 2));
  std::ostringstream warning;
  // Redirects std::cerr to capture the warning. The old buffer goes back before the expectations,
  // because the stream would otherwise keep pointing to a local object that dies with the test.
  std::streambuf* const previous = std::cerr.rdbuf(warning.rdbuf());
  const std::string text = glue(data, moduleOptions("sym"), false);
  std::cerr.rdbuf(previous);

  EXPECT_EQ(warning.str(),
            "WARNING: Using module initialization (mod::init) but not using module termination.  "
            "Initialization and termination should be paired.\n");
  EXPECT_THAT(text, HasSubstr("} /* namespace NS */\n\nvoid modInit();\n\nnamespace {"));
  EXPECT_THAT(text, HasSubstr("namespace NS {\n\n"
                              "BUILTIN_INTERFACE_HIDDEN void initThisModule() { mod::init(); }\n"
                              "void IBuiltinModuleImpl::terminate() {"));
  EXPECT_THAT(text, HasSubstr("        }\n    }\n}\n} // end namespace NS\n"));
  // The call to mod::init replaces both ways of loading the library, so no extern declaration
  // appears even though sym is set and hasBuiltins is false.
  EXPECT_THAT(text, Not(HasSubstr("extern \"C\"")));
}

TEST(BuiltinModuleDataText, PackageModuleHandsThePackageToInitAndTerminationIsCalled) {
  BuiltinModuleData data;
  data.setInitialize("void modInit(const Pkg&);", "mod::init", SourceLocation("m.cpp", 2));
  data.setTerminate("void modTerm();", "mod::term", SourceLocation("m.cpp", 3));
  // The package name switches the generated init to the form that takes a package identifier and
  // adds the package headers.
  data.setPackageName("pkgname");
  const std::string text = glue(data, moduleOptions(), true);

  // In the generated code, static_assert compares the init function's pointer type with the
  // required signature, so a mismatch stops compilation with a message naming the function. Here
  // the text is only matched, not compiled, which is why modInit may take a Pkg.
  const std::string signatureCheck =
      "template <typename FuncSig, typename PkgId> void callModInitIfFuncSigCorrect(PkgId&& pkgId) { static_assert( "
      "std::is_same_v<FuncSig, void (*)(const CalderWyn::KorvenPackages::PackageIdentifier&)>, \"Since this module "
      "is in a package, the module init signature should be \" \"void \" \"PLACEHOLDER_A\" \"(const "
      "CalderWyn::KorvenPackages::PackageIdentifier&);\"); PLACEHOLDER_A(pkgId); }";
  const std::string packageInit =
      "BUILTIN_INTERFACE_HIDDEN void initThisModule(auto pkgId) { using modInitType = decltype(&PLACEHOLDER_A); "
      "callModInitIfFuncSigCorrect<modInitType>(pkgId); }";
  // Lengths are taken before substitution. The token has 13 characters and mod::init has 9, so two
  // occurrences bring the first string from 377 to 369 and one brings the second from 155 to 151,
  // before expand adds a newline.
  ASSERT_EQ(signatureCheck.size(), 377u);
  ASSERT_EQ(packageInit.size(), 155u);
  const auto expand = [](std::string text) {
    for (std::size_t at = text.find("PLACEHOLDER_A"); at != std::string::npos; at = text.find("PLACEHOLDER_A")) {
      text.replace(at, 13, "mod::init");
    }
    return text + "\n";
  };
  EXPECT_THAT(text, HasSubstr("} /* namespace NS */\n\n"
                              "#include \"korven_modules/core/interfaces/IModularPackageRegistry.hpp\"\n"
                              "#include \"kpm/package_metadata/PackageDescriptorMetadata.hpp\"\n"
                              "#include \"kpm/package_metadata/ComponentIdentifier.hpp\"\n"
                              "#include \"package_registry/interfaces/CreateQueryPredicate.hpp\"\n"
                              "#include \"package_registry/implementation/GetPackageRegistrar.hpp\"\n"
                              "#include \"package_registry/interfaces/IPackageRegistrar.hpp\"\n"
                              "#include \"package_registry/interfaces/IPackageRegistry.hpp\"\n"
                              "#include \"yorb/Components.hpp\"\n"
                              "#include \"kpm/semver/PackageVersion.hpp\"\n"
                              "\n"
                              "void modInit(const Pkg&);\nvoid modTerm();\n\nnamespace {"));
  EXPECT_THAT(text, HasSubstr("namespace NS {\n\n" + expand(signatureCheck) + expand(packageInit) +
                              "void IBuiltinModuleImpl::terminate() {"));
  // The termination call follows the handling of upstream modules and sits behind the counter
  // check, so the generated code reaches it only when the count drops to 0.
  EXPECT_THAT(text, HasSubstr("        }\n    }\n    mod::term();\n}\n} // end namespace NS\n"));
}

TEST(BuiltinModuleDataText, ExtensionsAreDeclaredAndTabledInTheSameOrder) {
  BuiltinModuleData data;
  // zed goes in before abc, but both the declarations and the table are expected in key order,
  // with a comma between the entries and none after the last.
  data.addExtension("zed", BuiltinExtension{FuncData{"Klm_file* z(Kdispatcher*, fl::uchar const*);", "ext::z",
                                                     SourceLocation("e.cpp", 1)},
                                            "", "", false});
  data.addExtension("abc", BuiltinExtension{FuncData{"Klm_file* a(Kdispatcher*, fl::uchar const*);", "ext::a",
                                                     SourceLocation("e.cpp", 2)},
                                            "", "", false});
  const std::string text = glue(data, moduleOptions(), true);
  EXPECT_THAT(text, HasSubstr("} // end namespace NS\n\n"
                              "Klm_file* a(Kdispatcher*, fl::uchar const*);\n"
                              "Klm_file* z(Kdispatcher*, fl::uchar const*);\n"
                              "\nnamespace NS {\n"));
  EXPECT_THAT(text, HasSubstr("constructors = {\n"
                              "        Pair(fl::ustring(USTR(\"abc\")), ext::a),\n"
                              "        Pair(fl::ustring(USTR(\"zed\")), ext::z)\n"
                              "    };\n"));
}

}  // namespace
}  // namespace fnatlas
