// The module glue of microservice_impl.cpp: initThisModule, the init counter type, IBuiltinModuleImpl::terminate
// and IBuiltinModuleImpl::getExtensionConstructor.

#include <iostream>
#include <ostream>

#include "fnatlas/base/CppStringLiteral.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/BuiltinModuleData.h"
#include "fnatlas/records/ConcatStrings.h"

namespace fnatlas {
namespace {

// Written only when a package name is set, and after the implementation namespace has been closed.
// An #include inside that namespace would place the headers' declarations in the wrong scope.
constexpr const char* kPackageIncludes =
    "#include \"korven_modules/core/interfaces/IModularPackageRegistry.hpp\"\n"
    "#include \"kpm/package_metadata/PackageDescriptorMetadata.hpp\"\n"
    "#include \"kpm/package_metadata/ComponentIdentifier.hpp\"\n"
    "#include \"package_registry/interfaces/CreateQueryPredicate.hpp\"\n"
    "#include \"package_registry/implementation/GetPackageRegistrar.hpp\"\n"
    "#include \"package_registry/interfaces/IPackageRegistrar.hpp\"\n"
    "#include \"package_registry/interfaces/IPackageRegistry.hpp\"\n"
    "#include \"yorb/Components.hpp\"\n"
    "#include \"kpm/semver/PackageVersion.hpp\"\n"
    "\n";

// The generated terminate() names this struct in its findOrInsert call, so the block has to be
// written before kTerminateHead.
constexpr const char* kCounterBlock =
    "\n"
    "namespace {\n"
    "\n"
    "struct IBuiltinModuleImplInitCounter {\n"
    "    size_t initCounter = 0u;\n"
    "    using UsmScope = foundation::usm::scope::Qvz;\n"
    "};\n"
    "\n"
    "} // namespace\n"
    "\n";

constexpr const char* kInitWithoutPackage = "BUILTIN_INTERFACE_HIDDEN void initThisModule() { PLACEHOLDER_A(); }";

// The comparison is exact: an init function with another return type, or one taking the identifier
// by value, stops compilation with this message. The check sits in a template so that it is
// evaluated for the FuncSig it is given.
constexpr const char* kInitSignatureCheck =
    "template <typename FuncSig, typename PkgId> void callModInitIfFuncSigCorrect(PkgId&& pkgId) { static_assert( "
    "std::is_same_v<FuncSig, void (*)(const CalderWyn::KorvenPackages::PackageIdentifier&)>, \"Since this module is "
    "in a package, the module init signature should be \" \"void \" \"PLACEHOLDER_A\" \"(const "
    "CalderWyn::KorvenPackages::PackageIdentifier&);\"); PLACEHOLDER_A(pkgId); }";

// Takes the init function's type with decltype and passes it to callModInitIfFuncSigCorrect, which
// makes the actual call. kInitSignatureCheck therefore has to be written first.
constexpr const char* kInitWithPackage =
    "BUILTIN_INTERFACE_HIDDEN void initThisModule(auto pkgId) { using modInitType = decltype(&PLACEHOLDER_A); "
    "callModInitIfFuncSigCorrect<modInitType>(pkgId); }";

// The generated test looks for 0 before it decrements, because the unsigned counter would
// otherwise wrap. With a count of 2, the first call leaves 1 and returns; the second reaches 0 and
// goes on. Upstream modules are terminated before the module's own function. The text leaves the
// function body open so that writeModuleImplementation can add that last call and the closing
// brace.
constexpr const char* kTerminateHead =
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

// Begins with a brace because the writer has just put out the namespace name. The map is a
// function-local static, so the generated code fills it once, on the first lookup.
constexpr const char* kExtensionTableHead =
    " {\n"
    "\n"
    "::CalderWyn::builtin::ExtensionConstructor IBuiltinModuleImpl::getExtensionConstructor(fl::uchar const* const "
    "ext) const {\n"
    "    using Pair = std::pair<fl::ustring,ExtensionConstructor>;\n"
    "    static const std::unordered_map<fl::ustring, ExtensionConstructor> constructors = {\n";

// An extension that is not in the table yields nullptr. The last brace closes
// getExtensionConstructor, not the namespace.
constexpr const char* kExtensionTableTail =
    "    };\n"
    "    auto const iterator = constructors.find(ext);\n"
    "    return (constructors.end() == iterator) ? nullptr : iterator->second;\n"
    "}\n"
    "\n";

}  // namespace

// Expects the stream to stand inside the implementation namespace and leaves it there: the first
// output closes it, the middle part opens and closes it again, and the extension table reopens it
// without closing. Includes and forward declarations go into the gaps, at global scope.
std::ostream& BuiltinModuleData::writeModuleImplementation(std::ostream& out, const Options& options,
                                                           bool hasBuiltins) const {
  const std::string& ns = options.implNamespace;
  const std::string& versionSymbol = options.exportedSymbolName;
  // With no init or terminate function, no builtins and no extensions, the generated code calls
  // nothing in the library, so initThisModule has to bring it in by itself.
  const bool loadOnly = !initialize && !hasBuiltins && !terminate && extensions.empty();

  // Only a warning: generation goes on, and the generated terminate() still handles the counter
  // and the upstream modules.
  if (initialize && !terminate) {
    std::cerr << "WARNING: Using module initialization (" << initialize->qualifiedName
              << ") but not using module termination.  Initialization and termination should be paired." << std::endl;
  }
  out << "} /* namespace " << ns << " */\n\n";
  if (hasPackageName()) {
    out << kPackageIncludes;
  }
  if (initialize) {
    out << initialize->forwardDeclaration << "\n";
  }
  if (terminate) {
    out << terminate->forwardDeclaration << "\n";
  }
  // Declared outside the namespace with C linkage, since the load-only body below takes the
  // symbol's address.
  if (loadOnly && !versionSymbol.empty()) {
    out << "extern \"C\" { extern DLL_IMPORT_SYM const char* " << versionSymbol << "; }\n";
  }
  out << kCounterBlock;
  out << "namespace " << ns << " {\n\n";

  if (initialize) {
    if (hasPackageName()) {
      out << concatStrings(kInitSignatureCheck, "PLACEHOLDER_A", initialize->qualifiedName)
          << concatStrings(kInitWithPackage, "PLACEHOLDER_A", initialize->qualifiedName);
    } else {
      out << concatStrings(kInitWithoutPackage, "PLACEHOLDER_A", initialize->qualifiedName);
    }
  } else if (loadOnly) {
    out << "BUILTIN_INTERFACE_HIDDEN\nvoid initThisModule() {\n";
    if (!versionSymbol.empty()) {
      out << "    const void * const sym = &" << versionSymbol << ";\n"
          << "    CalderWyn::builtin::fnatlas::forcelink(sym);\n";
    } else {
      out << "    // no implicit linkage exists, so need to explicitly load the library.\n"
          << "    auto const libPath = CalderWyn::builtin::fnatlas::getBuiltinLibraryPath();\n"
          << "    utLoadLibraryWithDiagnosticMsg(libPath.string());\n";
    }
    out << "}\n\n";
  } else {
    // Reached when there is no init function but something else is registered; the empty body
    // keeps initThisModule defined.
    out << "BUILTIN_INTERFACE_HIDDEN\nvoid initThisModule() {\n}\n\n";
  }

  out << kTerminateHead;
  if (terminate) {
    out << "    " << terminate->qualifiedName << "();\n";
  }
  out << "}\n} // end namespace " << ns << "\n\n";

  // These must precede the table, whose entries use the functions by qualified name.
  for (const auto& [name, extension] : extensions) {
    out << extension.function.forwardDeclaration << "\n";
  }
  out << "\nnamespace " << ns << kExtensionTableHead;
  bool first = true;
  for (const auto& [name, extension] : extensions) {
    // The comma goes before each entry but the first, so no entries at all leave an empty map and
    // each lookup gives nullptr.
    if (!first) {
      out << ",\n";
    }
    first = false;
    out << "        Pair(fl::ustring(USTR(\"" << escapeCppStringLiteral(name) << "\")), "
        << extension.function.qualifiedName << ")";
  }
  out << "\n" << kExtensionTableTail;
  return out;
}

}  // namespace fnatlas
