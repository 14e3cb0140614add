/*
 * Writes the generated header and source of a module, its make-fragment lines and parts of its
 * JSON, mostly by streaming fixed text blocks with names from the records between them.
 * writeModuleSourceHeads comes first with includes and shared helpers, writeFunctionRegistrations
 * then writes the function classes and the factory table, and writeModuleImplClass ends with the
 * module class and its init. The last two share an ImplementationClassTable, which the former
 * fills and the latter reads. Several blocks end inside an open brace or #if that a later write
 * closes, so the order of writes is part of the generated syntax.
 */
#include "fnatlas/driver/ModuleSources.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fnatlas/base/CppStringLiteral.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/ConcatStrings.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/Records.h"

namespace fnatlas {
namespace {

namespace fs = std::filesystem;

// Blocks A, B and C go into every generated header. The conditional blocks are written between and
// after them, so their place in the include order is set by writeModuleSourceHeads.
constexpr const char* kIncludeBlockA =
    "\n"
    "#include \"version.h\"\n"
    "\n"
    "#include \"builtin/BuiltinFcn.hpp\"\n"
    "#include \"builtin/FlagInput.hpp\"\n"
    "#include \"builtin/IBuiltinModule.hpp\"\n"
    "#include \"builtin/IOzkBuiltinAccessors.hpp\"\n"
    "#include \"builtin/IOzkBuiltinEnvironment.hpp\"\n"
    "#include \"builtin/fnatlas/BuiltinVariantLists.hpp\"\n"
    "#include \"builtin/fnatlas/CapabilityChecks.hpp\"\n"
    "#include \"builtin/fnatlas/CallsKORVENCheck.hpp\"\n"
    "#include \"builtin/fnatlas/callUpstreamModules.hpp\"\n";

// The macro is defined ahead of the includes so that the headers after it can see it.
constexpr const char* kIndexingIncludes =
    "#define BUILTIN_HAS_OZK_INDEXING_FUNCTIONS\n"
    "#include \"k_interpreter/ki_api/IOzkObjectTypeInterface.hpp\"\n"
    "#include \"builtin/fnatlas/CheckIndexingTypes.hpp\"\n";

constexpr const char* kFeatureIncludes =
    "#include \"foundation/feature/IFeature.hpp\"\n"
    "#include \"foundation/feature/management.hpp\"\n";

constexpr const char* kIncludeBlockB =
    "#include \"builtin/fnatlas/elementWise.hpp\"\n"
    "#include \"builtin/fnatlas/errorReportDefaultImpl.hpp\"\n"
    "#include \"builtin/fnatlas/forcelink.hpp\"\n"
    "#include \"builtin/fnatlas/FuncRuntimeInfo.hpp\"\n"
    "#include \"builtin/fnatlas/GetArgType.hpp\"\n"
    "#include \"builtin/fnatlas/GetReturnType.hpp\"\n"
    "#include \"builtin/fnatlas/getDefaultImplementationVariant.hpp\"\n"
    "#include \"builtin/fnatlas/IOzkObjectModuleMgr.hpp\"\n";

// Written only when the module has object classes, its own or downstream ones. The macro has to
// precede the headers that follow it.
constexpr const char* kOzkObjectIncludes =
    "#define OZKOBJECT_IS_UPSTREAM\n"
    "#include \"builtin/fnatlas/OzkObjectID.hpp\"\n"
    "#include \"builtin/fnatlas/OzkObjectTypesFwdDecl.hpp\"\n"
    "#include \"builtin/fnatlas/OzkObjectIndexing.hpp\"\n"
    "#include \"builtin/fnatlas/OzkObjectTypeTraitsImpl.hpp\"\n"
    "#include \"builtin/types/OzkObjectPlaceTypeTraits.hpp\"\n";

// Ends with a global alias for _Bool, which is no C++ keyword, so that type text spelled the C way
// compiles in the generated code. The #error stops the build if BUILTIN_ALSO_INSTALL_MICROSERVICE
// is defined.
constexpr const char* kIncludeBlockC =
    "#include \"builtin/fnatlas/MakeVariant.hpp\"\n"
    "#include \"builtin/fnatlas/MultiQVZReporting.hpp\"\n"
    "#include \"builtin/fnatlas/utility.hpp\"\n"
    "#include \"builtin/ozkobject/addMethodUtils.hpp\"\n"
    "#include \"builtin/types/ArgTypeDirection.hpp\"\n"
    "#include \"builtin/types/isElementWise.hpp\"\n"
    "#include \"builtin/types/ParameterConversion.hpp\"\n"
    "#include \"builtin/types/TypeTraits.hpp\"\n"
    "\n"
    "#include \"capabilities/Capability.hpp\"\n"
    "#include \"capabilities/CapabilityList.hpp\"\n"
    "#include \"fl/ustring.hpp\"\n"
    "#ifdef BUILTIN_ALSO_INSTALL_MICROSERVICE\n"
    "#error   \"builtins cannot be defined in cppmicroservice modules.\"\n"
    "#include \"foundation/cppmicroservices/install.hpp\"\n"
    "#endif\n"
    "#include \"foundation/usm/traits.hpp\"\n"
    "#include \"foundation/usm/client.hpp\"\n"
    "#include \"i18n/filesystem/utility.hpp\"\n"
    "#include \"i18n/filesystem/upath.hpp\"\n"
    "#include \"i18n/ustring_conversions.hpp\"\n"
    "#include \"i18n/util/dlfunc.hpp\"\n"
    "#include \"i18n/util/cstdlib.hpp\"\n"
    "#include \"matrix/matrix_fwd.hpp\"\n"
    "#include \"matrix/unique_kqarray_ptr.hpp\"\n"
    "#include \"util/dynload.hpp\"\n"
    "\n"
    "#include <cppmicroservices/Bundle.h>\n"
    "#include <cppmicroservices/BundleActivator.h>\n"
    "#include <cppmicroservices/BundleContext.h>\n"
    "#include <cppmicroservices/ServiceProperties.h>\n"
    "\n"
    "#include <boost/exception/diagnostic_information.hpp>\n"
    "#include <boost/preprocessor/stringize.hpp>\n"
    "#include <unordered_map>\n"
    "\n"
    "using _Bool=bool;\n"
    "\n";

// The mutex header supplies std::once_flag and std::call_once, which writeModuleImplClass writes
// into init under the same isInitPerYORB condition.
constexpr const char* kPerYorbIncludes =
    "// Module initialization function uses YORB\n"
    "#include \"yorb/MatrixInterface.hpp\"\n"
    "#include <mutex>\n"
    "\n";

// FNATLAS_SBROOT is undefined before it is set to QV_HWH_SANDBOX_ROOT, as redefining a macro with
// another value is an error. The include lines written after this block may use that name.
// Formatting stays off until kClientHeaderTail.
constexpr const char* kClientHeaderHead =
    "#include \"handwritten_header_macros.hpp\"\n"
    "#ifdef QV_HWH_SANDBOX_ROOT\n"
    "#ifdef FNATLAS_SBROOT\n"
    "#undef FNATLAS_SBROOT\n"
    "#endif\n"
    "#define FNATLAS_SBROOT QV_HWH_SANDBOX_ROOT\n"
    "#endif\n"
    "\n"
    "// clang-format off\n"
    "\n";

constexpr const char* kClientHeaderTail =
    "// clang-format on\n"
    "\n"
    "// end clientdir headers needed\n";

// These declarations must match the definitions in kSourceDefinitionsHead, which are written to
// the source in the same namespace.
constexpr const char* kHeaderDeclarations =
    "\n"
    "/// because most BuiltinFcn instances likely have zero variants, share the static variable\n"
    "CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getEmptyVariants();\n"
    "\n"
    "/// get the mangled cpp class names of OzkObjects this module uses that are defined within upstream modules\n"
    "std::initializer_list<std::string> const& getUpstreamOzkObjects();\n"
    "\n";

// Ends inside the braces of the initializer list; the quoted names come next and
// kSourceDefinitionsTail closes it. The list is a function-local static, so the returned reference
// stays valid after the call.
constexpr const char* kSourceDefinitionsHead =
    "\n"
    "CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getEmptyVariants() {\n"
    "    using BuiltinVariantLists = CalderWyn::builtin::fnatlas::BuiltinVariantLists;\n"
    "    static const BuiltinVariantLists empty{BuiltinVariantLists::VariantList{}};\n"
    "    return empty;\n"
    "}\n"
    "\n"
    "std::initializer_list<std::string> const& getUpstreamOzkObjects() {\n"
    "    static std::initializer_list<std::string> const upstreamOzkObjects {\n";

constexpr const char* kSourceDefinitionsTail =
    "    };\n"
    "    return upstreamOzkObjects;\n"
    "}\n"
    "\n";

// Ends inside the braces of the map, whose entries writeFunctionRegistrations adds. Each entry
// pairs a guid with an instance of makeBuiltinFcn, whose signature has to match FactoryFunc. The
// helper template sits in an unnamed namespace and so is local to the source file.
constexpr const char* kAccessorTableHead =
    "namespace {\n"
    "template<typename Fcn>\n"
    "std::shared_ptr<CalderWyn::builtin::BuiltinFcn> makeBuiltinFcn(Kfh_KORVEN_fn* const fn) {\n"
    "    return std::make_shared<Fcn>(fn);\n"
    "}\n"
    "}\n"
    "\n"
    "std::shared_ptr<CalderWyn::builtin::BuiltinFcn const>\n"
    "IBuiltinModuleImpl::createBuiltinFcn(std::string const& guid, Kfh_KORVEN_fn* const fn) const {\n"
    "    using FactoryFunc = std::shared_ptr<CalderWyn::builtin::BuiltinFcn>(*)(Kfh_KORVEN_fn*);\n"
    "    using FactoryMap = std::unordered_map<std::string,FactoryFunc>;\n"
    "    static const FactoryMap accessors = {\n";

// A guid that is not in the table gives nullptr, not an exception.
constexpr const char* kAccessorTableTail =
    "    };\n"
    "    if (auto const itr = accessors.find(guid); accessors.end() != itr) {\n"
    "        return (itr->second)(fn);\n"
    "    } else {\n"
    "        return nullptr;\n"
    "    }\n"
    "}\n"
    "\n";

// The signatures must agree with the definitions written elsewhere: the destructor and init come
// from kInitHead, createBuiltinFcn from kAccessorTableHead. The class reaches the header after the
// factory table has been written to the source, which works because the source includes the whole
// header at its top.
constexpr const char* kModuleImplClass =
    "\n"
    "class BUILTIN_INTERFACE_HIDDEN IBuiltinModuleImpl final : public CalderWyn::builtin::IBuiltinModule {\n"
    "public:\n"
    "    IBuiltinModuleImpl() = default;\n"
    "\n"
    "    ~IBuiltinModuleImpl() override;\n"
    "\n"
    "    void init(std::unordered_map<::std::string, ::std::shared_ptr<::Kfh_KORVEN_fn>> const& guidPkgFuncMap,\n"
    "              std::function<Kfh_KORVEN_fn*(::std::string const&, ::std::string const&)> kfhFinder) override;\n"
    "\n"
    "    void terminate() override;\n"
    "\n"
    "    ::std::shared_ptr<::CalderWyn::builtin::BuiltinFcn const> createBuiltinFcn(std::string const&, "
    "::Kfh_KORVEN_fn*) const override;\n"
    "\n"
    "    ::CalderWyn::builtin::ExtensionConstructor getExtensionConstructor(fl::uchar const* const ext) const "
    "override;\n"
    "\n"
    "};\n"
    "\n";

// The generated function throws std::logic_error when no package or more than one matches, so on
// return the list holds exactly one element and init can use front() without a check.
constexpr const char* kPackageLookup =
    "BUILTIN_INTERFACE_HIDDEN auto getPkgIdInVec() { auto const& packageRegistry = "
    "CalderWyn::PackageRegistry::GetPackageRegistrar().GetPackageRegistry(); auto const packages = "
    "packageRegistry->GetPackages( qvpkgreg::CreateQueryPredicate(qvpkg::PackageName{USTR(\"PLACEHOLDER_A\")}) & "
    "qvpkgreg::CreateQueryPredicate(qvpkg::PackageProvider{ qvpkg::PersonName{}, "
    "qvpkg::PersonOrganization{USTR(\"CalderWyn\")}, qvpkg::PersonEmail{}, qvpkg::PersonUrl{}}) & "
    "qvpkgreg::GetModularFilter()); if (packages->size() > 1) { std::ostringstream errStr; errStr << \"Multiple "
    "packages were found matching name '\" \"PLACEHOLDER_A\" \"'\" << std::endl; throw "
    "std::logic_error(errStr.str()); } if (packages->size() == 0) { std::ostringstream errStr; errStr << \"No "
    "package matching name '\" \"PLACEHOLDER_A\" \"' was found.\" << std::endl; throw "
    "std::logic_error(errStr.str()); } return packages; }";

// Opens the body of init and leaves it open for the statements that writeModuleImplClass adds. A
// nonzero counter returns at once. Upstream modules are initialised before this one, and an
// exception from them ends in FL_DIAG_TERMINATE with its details.
constexpr const char* kInitHead =
    "\n"
    "IBuiltinModuleImpl::~IBuiltinModuleImpl() = default;\n"
    "\n"
    "void IBuiltinModuleImpl::init(std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& "
    "guidPkgFuncMap, std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> kfhFinder) {\n"
    "    // keep track of how many times init has been called and only attempt initializing if counter is at 0\n"
    "    auto& refIBuiltinModuleInitCounter = "
    "foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>();\n"
    "    if(refIBuiltinModuleInitCounter.initCounter != 0u) {\n"
    "        return;\n"
    "    }\n"
    "    // invoke dependent upstream modules init.\n"
    "    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* "
    "initializer_list empty in C++ 20 */) {\n"
    "        auto const initLambda = [&guidPkgFuncMap, &kfhFinder](IOzkObjectModuleMgr* const ozkObjectModuleMgr) "
    "-> void {\n"
    "            if (ozkObjectModuleMgr) {\n"
    "               ozkObjectModuleMgr->init(guidPkgFuncMap, kfhFinder);\n"
    "            }\n"
    "        };\n"
    "        try {\n"
    "            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, initLambda);\n"
    "        }\n"
    "        catch(...) {\n"
    "            std::string errorMsg(\"Upstream module init function threw exception, this is not supported "
    "currently. Please make sure your init function is noexcept. Details: \" + "
    "boost::current_exception_diagnostic_information());\n"
    "            FL_DIAG_TERMINATE(std::move(errorMsg));\n"
    "        }\n"
    "    }\n";

// Counting only here means that an init left by an exception keeps the counter at 0, and a later
// call tries again. The #if opened at the end is closed by writeModuleImplClass after the
// performance lines.
constexpr const char* kInitTail =
    "    // if we have reached the end without throwing, increment counter\n"
    "    refIBuiltinModuleInitCounter.initCounter++;\n"
    "}\n"
    "\n"
    "#if 0 /* recording fnatlas performance for internal diagnostics */\n";

constexpr const char* kSizeOptimizationGuard =
    "#ifdef FNATLAS_OPTIMIZED_FOR_SIZE\n"
    "#error \"Drooled size optimization\"\n"
    "#endif\n";

constexpr const char* kExperimentalClassMessage =
    "OzkObject is still experimental. Please add contact corvid-desk for information.";

/// The weakly canonical form of a path; the lexically normal absolute form when the file system refuses.
fs::path weaklyCanonical(const fs::path& path) {
  std::error_code error;
  // The error_code overload reports a failure without throwing. The fallback only tidies the text,
  // turning /a/b/../c.h into /a/c.h, and does not resolve symbolic links.
  fs::path canonical = fs::weakly_canonical(path, error);
  if (error) {
    return fs::absolute(path).lexically_normal();
  }
  return canonical;
}

/// QV_ANCHOR/korven when QV_ANCHOR is set and non-empty, else empty.
fs::path sandboxRoot() {
  const char* anchor = std::getenv("QV_ANCHOR");
  // The empty result tells writeClientHeaderBlock to make paths relative to the current directory.
  // With QV_ANCHOR set to /w the root is /w/korven.
  if (anchor == nullptr || *anchor == '\0') {
    return {};
  }
  return weaklyCanonical(fs::path(anchor) / "korven");
}

// Absolute includes are written as plain quoted paths; relative ones go through a macro that joins
// them to a root. With root /w/korven, current directory /w/korven/src and include m/a.hpp, the
// line is #include QV_HWH_EXPAND_AND_STRINGIFY(FNATLAS_SBROOT,src/m/a.hpp).
void writeClientHeaderBlock(std::ostream& out, const std::set<std::string>& includes) {
  const fs::path root = sandboxRoot();
  out << kClientHeaderHead;
  for (const std::string& include : includes) {
    const fs::path path(include);
    const fs::path canonical = weaklyCanonical(path);
    if (path.has_root_directory()) {
      out << "#include \"" << escapeCppStringLiteral(canonical.string()) << "\"\n";
    } else {
      // A name that exists nowhere here (a #line name, say) stays relative, and is kept as written.
      const fs::path relative = canonical.lexically_relative(root.empty() ? fs::current_path() : root);
      // The macro name and the base of the relative path depend on the same test and must change
      // together: FNATLAS_CLIENTDIR goes with the current directory, FNATLAS_SBROOT with the
      // sandbox root. string() is needed because streaming a path directly would add quotes.
      out << "#include QV_HWH_EXPAND_AND_STRINGIFY(" << (root.empty() ? "FNATLAS_CLIENTDIR," : "FNATLAS_SBROOT,")
          << (relative.empty() ? path : relative).string() << ")\n";
    }
  }
  out << kClientHeaderTail;
}

// The set is sorted, so the text is the same from run to run. Names B and A give "A", a comma and
// line break, then "B" indented by eight spaces; the caller indents the first. An empty set gives
// empty text and thus an empty list.
std::string upstreamListText(const std::set<std::string>& upstreamOzkObjects) {
  std::vector<std::string> quoted;
  for (const std::string& name : upstreamOzkObjects) {
    quoted.push_back("\"" + escapeCppStringLiteral(name) + "\"");
  }
  return joinStrings(quoted, ",\n" + std::string(8, ' '));
}

}  // namespace

// Must run before the other two writers, as it writes the source's include of the generated header
// and the declarations their code uses. It opens and closes its own namespace block in both files
// and returns the module data as JSON, to which the caller adds further sections.
Json::Value writeModuleSourceHeads(const Records& records, OutputStreams& streams, const Options& options,
                                   const std::set<std::string>& upstreamOzkObjects) {
  const std::string& ns = options.implNamespace;
  std::ostream& hpp = streams.hppStream();
  std::ostream& cpp = streams.cppStream();
  const bool hasClasses = !records.ozkObjects.empty() || !records.ozkObjectsDownstream.empty();

  streams.mkStream() << "FNATLAS_GENERATED_HDR += microservice_impl.hpp\n"
                     << "FNATLAS_GENERATED_SRC += microservice_impl.cpp\n";
  cpp << "/// @file microservice_impl.cpp\n\n#include \"microservice_impl.hpp\"\n";
  hpp << "/// @file microservice_impl.hpp\n\n#pragma once\n\n"
      << "/// C++ Microservices implementation for " << options.moduleName << " builtin module.\n"
      << "///\n/// Generated by fnatlas executable\n/// created by parsing these source files:\n";
  // The parsed files are listed inside the header's leading comment, so each line needs its own
  // comment marker.
  for (const std::string& file : records.parsedFiles) {
    hpp << "/// - " << file << "\n";
  }
  hpp << kIncludeBlockA;
  if (records.hasOzkIndexingFunctions) {
    hpp << kIndexingIncludes;
  }
  if (records.usesFeatureControl) {
    hpp << kFeatureIncludes;
  }
  hpp << kIncludeBlockB;
  if (hasClasses) {
    hpp << kOzkObjectIncludes;
  }
  // A module that only uses object types gets this traits header without kOzkObjectIncludes, which
  // depends on classes of its own or downstream ones.
  if (!records.ozkObjects.empty() || !records.usedOzkObjectTypes.empty()) {
    hpp << "#include \"builtin/types/OzkObjectTypeTraits.hpp\"\n";
  }
  hpp << kIncludeBlockC;
  if (records.moduleData.isInitPerYORB()) {
    hpp << kPerYorbIncludes;
  }
  if (!records.additionalIncludes.empty()) {
    writeClientHeaderBlock(hpp, records.additionalIncludes);
  }
  hpp << "\nnamespace " << ns << "{\n" << kHeaderDeclarations;
  // The first upstream name is indented here because joinStrings puts its separator only between
  // names.
  cpp << "namespace " << ns << "{\n"
      << kSourceDefinitionsHead << std::string(8, ' ') << upstreamListText(upstreamOzkObjects) << "\n"
      << kSourceDefinitionsTail;

  for (const auto& [name, info] : records.ozkObjects) {
    // Unless experimental mode is on, each object class raises its own error at its own location.
    // The downstream loop applies the same rule.
    if (!isExperimentalEnabled()) {
      reportError(UNDER_DEVELOPMENT, "qvClassName", kExperimentalClassMessage, info.getLocation());
    }
    info.writeClassSources(streams, options);
  }
  for (const auto& [name, info] : records.ozkObjectsDownstream) {
    if (!isExperimentalEnabled()) {
      reportError(UNDER_DEVELOPMENT, "qvClassName", kExperimentalClassMessage, info.getLocation());
    }
    info.writeClassSource(streams, options, static_cast<std::uint64_t>(-1));
  }
  records.moduleData.writeModuleImplementation(cpp, options, !records.builtinInfos.empty());
  hpp << "\n} /* namespace " << ns << " */\n";
  cpp << "\n} /* namespace " << ns << " */\n";
  return records.moduleData.toJson(options);
}

// The table is filled while the classes are written, and the factory entries are then built from
// the table, so a class name in the source's map is one that generateImplementationClasses
// returned.
Json::Value writeFunctionRegistrations(const Records& records, OutputStreams& streams, const Options& options,
                                       ImplementationClassTable& table) {
  Json::Value registrations(Json::arrayValue);
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    registrations.append(builtin.toJson());
    const auto classes = builtin.generateImplementationClasses(streams, options);
    // try_emplace keeps the first entry if a builtin name comes up again. The inner table maps a
    // dominant class to the name of its implementation class.
    table.try_emplace(builtin.getName(), classes.begin(), classes.end());
  }
  std::vector<std::string> entries;
  for (const auto& [builtinName, classes] : table) {
    for (const auto& [dominantClass, className] : classes) {
      // For a class named AddImpl the entry is {AddImpl::getStaticGuid(),
      // &makeBuiltinFcn<AddImpl>}.
      entries.push_back(std::string(8, ' ') + "{" + className + "::getStaticGuid(), &makeBuiltinFcn<" + className +
                        ">}");
    }
  }
  // With no entries the map is empty, and the generated createBuiltinFcn returns nullptr for any
  // guid.
  streams.cppStream() << kAccessorTableHead << joinStrings(entries, ",\n") << "\n" << kAccessorTableTail;
  return registrations;
}

// LegacyPath becomes "Global". An unset or NotProvided visibility gives an empty string, which the
// caller takes as no scope.
std::string symbolScopeName(const std::optional<PackageScope>& visibility) {
  switch (visibility.value_or(PackageScope::NotProvided)) {
    case PackageScope::Public:
      return "PackagePublic";
    case PackageScope::Private:
      return "PackagePrivate";
    case PackageScope::LegacyPath:
      return "Global";
    default:
      return {};
  }
}

// The text uses guidPkgFuncMap, a parameter of init, and pkgIdInVec, a local of init that exists
// only with a package name, so it must be written inside that body and hasPackageName must be the
// value used there. AddImpl with a package and Public ends in std::cref(pkgIdInVec->front()),
// yorb::SymbolScope::PackagePublic.
void writeNamespaceFunctionRegistration(std::ostream& out, const std::string& implementationClass, bool hasPackageName,
                                        const std::optional<PackageScope>& visibility) {
  out << implementationClass << "::registerNamespaceFunction(guidPkgFuncMap, ";
  // Without a package name both optional arguments are null, and a given visibility has no effect.
  if (!hasPackageName) {
    out << "std::nullopt, std::nullopt";
  } else if (const std::string scope = symbolScopeName(visibility); !scope.empty()) {
    out << "std::cref(pkgIdInVec->front()), yorb::SymbolScope::" << scope;
  } else {
    // No visibility given: the package is named and the scope is left to the runtime.
    out << "std::cref(pkgIdInVec->front()), std::nullopt";
  }
  out << ");\n";
}

// The statements of init are written in the order they run: package lookup, the developer's
// initThisModule, object classes, downstream classes, then namespace functions. The table must
// already have been filled by writeFunctionRegistrations.
Json::Value writeModuleImplClass(const Records& records, OutputStreams& streams, const Options& options,
                                 const ImplementationClassTable& table) {
  const std::string& ns = options.implNamespace;
  std::ostream& hpp = streams.hppStream();
  std::ostream& cpp = streams.cppStream();
  const BuiltinModuleData& moduleData = records.moduleData;
  const bool hasPackageName = moduleData.hasPackageName();

  hpp << "\nnamespace " << ns << " {\n" << kModuleImplClass;
  Json::Value components(Json::arrayValue);
  // One counter, starting at 0, is passed along for all object classes, and their entries gather
  // in components, which the caller puts in the document if it is not empty.
  std::uint64_t serviceCounter = 0;
  for (const auto& [name, info] : records.ozkObjects) {
    info.appendServiceManifestEntries(streams, options, serviceCounter, components);
  }
  if (hasPackageName) {
    // Written before the namespace opens, so the lookup function is global and init finds it by
    // its plain name. The package name is escaped because it ends up inside string literals.
    cpp << concatStrings(kPackageLookup, "PLACEHOLDER_A", escapeCppStringLiteral(moduleData.getPackageName()));
  }
  cpp << "\nnamespace " << ns << " {\n" << kInitHead;
  cpp << "// invoke developer-specific initialization functions.\n";
  std::string initArgument = " ";
  if (hasPackageName) {
    // The list is a local of init, so the element that the std::cref arguments refer to lives
    // until init returns.
    cpp << "auto pkgIdInVec = getPkgIdInVec();\n";
    initArgument = ", pkgIdInVec->front()";
  }
  // One string serves two call forms by dropping its first character. With a package, ",
  // pkgIdInVec->front()" continues the call_once arguments, and without its comma it is the
  // argument of a direct call. Without a package, " " becomes empty and the direct call is
  // initThisModule().
  const std::string directArgument = initArgument.substr(1);
  if (moduleData.isInitPerYORB()) {
    // The choice is made when the generated code runs: under isPerQVZ the developer's function is
    // called on each pass through init, otherwise the static flag lets it complete only once per
    // process.
    cpp << "auto const runInitAndHandleSingleYORB = [&](){\n"
        << "  if (yorb::isPerQVZ()){\n"
        << "    initThisModule(" << directArgument << ");\n"
        << "  } else {\n"
        << "    static std::once_flag _;\n"
        << "    std::call_once(_, initThisModule" << initArgument << ");\n"
        << "  }\n"
        << "};\n"
        << "\n"
        << "// Now call the modinit:\n"
        << "runInitAndHandleSingleYORB();\n";
  } else {
    cpp << "initThisModule(" << directArgument << ");\n";
  }
  for (const auto& [name, info] : records.ozkObjects) {
    info.writeInitialization(streams, options);
  }
  for (const auto& [name, info] : records.ozkObjectsDownstream) {
    info.writeInitializeCppClass(streams);
  }
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    // Only namespace functions are registered in init; the other builtins are reached through the
    // factory table.
    if (!builtin.isNamespaceFunction) {
      continue;
    }
    for (const auto& [dominantClass, dominantType] : builtin.getDominantTypes()) {
      const auto classes = table.find(builtin.getName());
      // Both keys should be present, as the table was built from the same builtins and dominant
      // types. A gap means the two steps disagree, hence INTERNAL_ERROR and not a tag error.
      if (classes == table.end() || !classes->second.contains(dominantClass)) {
        reportError(INTERNAL_ERROR, "qvBuiltinFunction",
                    "No implementation class was generated for builtin " + builtin.getName() + " and dominant class " +
                        dominantClass,
                    builtin.getLocation());
      }
      writeNamespaceFunctionRegistration(cpp, classes->second.at(dominantClass), hasPackageName,
                                         dominantType.visibilityInPackage);
    }
  }
  cpp << kInitTail;
  // These lines fall between the #if 0 of kInitTail and the #endif below, so they need not be
  // valid C++.
  for (const auto& [file, performance] : records.performanceData) {
    cpp << "parsed file: " << file << "\tfound builtins: " << (performance.foundBuiltins ? "true" : "false")
        << "\tduration: " << performance.duration << " mS\n";
  }
  cpp << "#endif\n\n} /* namespace " << ns << " */\n\n";
  // The size guard comes after the namespace has closed, at the very end of what is written to the
  // header here.
  hpp << "\n} /* namespace " << ns << " */\n\n" << kSizeOptimizationGuard;
  return components;
}

}  // namespace fnatlas
