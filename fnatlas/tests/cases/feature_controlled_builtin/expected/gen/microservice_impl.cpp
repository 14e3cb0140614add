/// @file microservice_impl.cpp

#include "microservice_impl.hpp"
namespace CalderWyn::builtin::fnatlas::impl::_demo_{

// Holds the run-time side of a module with two builtins, plus and demo.tools.scale. Each builtin
// class supplies a name, a guid and a default implementation, and passes what its BuiltinFcn base
// needs when it is constructed. createBuiltinFcn turns a guid into an object of the matching
// class, while init registers the namespace function and terminate lowers the count that init
// raised. Both share one counter, which makes repeated init calls return early. Guids, default
// variants and the factory table live in function-local statics, so they are built on first use
// and stay valid afterwards.
CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getEmptyVariants() {
    using BuiltinVariantLists = CalderWyn::builtin::fnatlas::BuiltinVariantLists;
    static const BuiltinVariantLists empty{BuiltinVariantLists::VariantList{}};
    return empty;
}

// The list is empty here, so the upstream branches in init and terminate are skipped. Being
// static, the list and its backing array outlive the call, which makes returning a reference
// valid.
std::initializer_list<std::string> const& getUpstreamOzkObjects() {
    static std::initializer_list<std::string> const upstreamOzkObjects {
        
    };
    return upstreamOzkObjects;
}

} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */


namespace {

// init and terminate look this struct up by type through the same call, so they work on the same
// count. It starts at 0, meaning not initialized.
struct IBuiltinModuleImplInitCounter {
    size_t initCounter = 0u;
    using UsmScope = foundation::usm::scope::Qvz;
};

} // namespace

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

// Does nothing for this module; init calls it after the upstream modules and before the namespace
// function is registered.
BUILTIN_INTERFACE_HIDDEN
void initThisModule() {
}

// Goes on to the upstream modules only when the count drops from 1 to 0. A count of 0 returns in
// the first half of the test, before the decrement, so the unsigned counter cannot wrap round to a
// huge value.
void IBuiltinModuleImpl::terminate() {
    // keep track of how many times terminate has been called and only terminate if counter has reached 0
    if(auto& initCount = foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>().initCounter;
       initCount == 0u || --initCount != 0u) {
        return;
    }
    // invoke dependent upstream modules terminate.
    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* initializer_list empty in C++ 20 */) {
        auto const terminateLambda = [](IOzkObjectModuleMgr* const ozkObjectModuleMgr) -> void {
            // A null manager is skipped rather than dereferenced.
            if (ozkObjectModuleMgr) {
                ozkObjectModuleMgr->terminate();
            }
        };
        try {
            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, terminateLambda);
        }
        catch(...) {
            // The text is built inside the handler because
            // boost::current_exception_diagnostic_information describes the exception being
            // handled at that moment.
            std::string errorMsg("Upstream module terminate function threw exception, this is not supported currently. Please make sure your terminate function is noexcept. Details: " + boost::current_exception_diagnostic_information());
            FL_DIAG_TERMINATE(std::move(errorMsg));
        }
    }
}
} // end namespace CalderWyn::builtin::fnatlas::impl::_demo_


namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

::CalderWyn::builtin::ExtensionConstructor IBuiltinModuleImpl::getExtensionConstructor(fl::uchar const* const ext) const {
    using Pair = std::pair<fl::ustring,ExtensionConstructor>;
    static const std::unordered_map<fl::ustring, ExtensionConstructor> constructors = {

    };
    // The table has no entries, so the search ends at end() and the result is nullptr for each
    // extension looked up.
    auto const iterator = constructors.find(ext);
    return (constructors.end() == iterator) ? nullptr : iterator->second;
}


} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

CalderWyn::builtin::types::SignatureTolerance FcnImpl_0::getSignatureTolerance() const noexcept {
    return signatureTolerance;
}

const char* FcnImpl_0::getKorvenName() { return "demo.tools.scale"; }

const char* FcnImpl_0::getDominantTypeName() { return ":all:"; }

const std::string& FcnImpl_0::getStaticGuid() {
    static const std::string guid("demo.tools.scale;:all:;;@DIR@/arith.cpp:13:6");
    return guid;
}

const std::string& FcnImpl_0::getGuid() const { return getStaticGuid(); }
CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_0::getFuncRuntimeInfo_0 (){
    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;
    // The same signature text goes to getDefaultImplementationVariant below, so a changed
    // signature has to be updated in both places and in the cast.
    info.cppImpl = "void demo::scale(int, kqArray *[], int, const kqArray *[]) noexcept(false)";
    info.korvenName = "demo.tools.scale";
    return info;
}

const CalderWyn::builtin::BuiltinVariant& FcnImpl_0::getDefaultImplementation() {
    // Built once, so callers can keep the reference. The cast names the full function type,
    // including noexcept(false), and would pick the matching overload if demo::scale had several.
    static const auto defaultVariant = CalderWyn::builtin::fnatlas::getDefaultImplementationVariant<
                typename Self::MakeCapabilityChecks::type,
                Self::needsReporting,
                false
                >(
                static_cast<void(*)(int, kqArray *[], int, const kqArray *[]) noexcept(false)>(demo::scale),
                "void demo::scale(int, kqArray *[], int, const kqArray *[]) noexcept(false)",
                Self::getKorvenName(),
                Self::getDominantTypeName(),
                CalderWyn::builtin::fnatlas::CallsIntoKorven::YES,
                CalderWyn::builtin::fnatlas::HasWarnings::YES,
                CalderWyn::builtin::fnatlas::HasSideEffects::YES
                );

    return defaultVariant;
}
void FcnImpl_0::registerNamespaceFunction( std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& guidPkgFuncMap, std::optional< std::reference_wrapper<CalderWyn::KorvenPackages::PackageIdentifier const>> const& pkgId, std::optional<yorb::SymbolScope> scopeInPkg)
{auto const feature = foundation::feature::management::getFeature("demo.scaling");
// With the feature off, the function returns without looking up the guid, so a missing map entry
// is reported only when the feature is on.
if (feature) {
        auto guid = getStaticGuid();
        auto const pkfh_itr = guidPkgFuncMap.find(guid);
        if (pkfh_itr!=guidPkgFuncMap.end()) {
            // The dotted name is split here: demo and tools become the namespace path, and scale
            // is passed separately as the function name.
            std::vector<std::string> namespaceVec = {"demo","tools"};
            // Only the raw pointer is handed on; the shared_ptr in the map remains the owner on
            // this side.
            CalderWyn::builtin::fnatlas::registerNamespaceFunctionHelper(namespaceVec, "scale", pkfh_itr->second.get(),pkgId,scopeInPkg);
        } else {
             std::ostringstream errStr;
             errStr << "Namespace function \"demo.tools.scale\" is not found in this library. guid=" << guid << std::endl;
             // The exception passes through init before its counter is raised, so the module still
             // counts as not initialized.
             throw std::logic_error(errStr.str());
        }}
        }
// There are no variants besides the default implementation, hence the shared empty list.
CalderWyn::builtin::fnatlas::BuiltinVariantLists const & FcnImpl_0::getAllVariants() {
    return getEmptyVariants();
}

// The variant list and the default implementation come from functions that return references to
// statics, so they exist before the base constructor runs.
FcnImpl_0::FcnImpl_0(Kfh_KORVEN_fn* const decorator)
    : CalderWyn::builtin::BuiltinFcn("demo.tools.scale",
     Self::MakeCapabilityChecks::type::get(),
     Self::getAllVariants(),
     Self::getDefaultImplementation(),
     decorator) {
}

CalderWyn::builtin::types::SignatureTolerance FcnImpl_1::getSignatureTolerance() const noexcept {
    return signatureTolerance;
}

const char* FcnImpl_1::getKorvenName() { return "plus"; }

const char* FcnImpl_1::getDominantTypeName() { return ":all:"; }

const std::string& FcnImpl_1::getStaticGuid() {
    static const std::string guid("plus;:all:;;@DIR@/arith.cpp:8:6");
    return guid;
}

const std::string& FcnImpl_1::getGuid() const { return getStaticGuid(); }
CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_1::getFuncRuntimeInfo_0 (){
    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;
    info.cppImpl = "void demo::plus(int, kqArray *[], int, const kqArray *[]) noexcept(false)";
    info.korvenName = "plus";
    return info;
}

const CalderWyn::builtin::BuiltinVariant& FcnImpl_1::getDefaultImplementation() {
    // Follows the same pattern as FcnImpl_0, with demo::plus as the target of the cast.
    static const auto defaultVariant = CalderWyn::builtin::fnatlas::getDefaultImplementationVariant<
                typename Self::MakeCapabilityChecks::type,
                Self::needsReporting,
                false
                >(
                static_cast<void(*)(int, kqArray *[], int, const kqArray *[]) noexcept(false)>(demo::plus),
                "void demo::plus(int, kqArray *[], int, const kqArray *[]) noexcept(false)",
                Self::getKorvenName(),
                Self::getDominantTypeName(),
                CalderWyn::builtin::fnatlas::CallsIntoKorven::YES,
                CalderWyn::builtin::fnatlas::HasWarnings::YES,
                CalderWyn::builtin::fnatlas::HasSideEffects::YES
                );

    return defaultVariant;
}
CalderWyn::builtin::fnatlas::BuiltinVariantLists const & FcnImpl_1::getAllVariants() {
    return getEmptyVariants();
}

FcnImpl_1::FcnImpl_1(Kfh_KORVEN_fn* const decorator)
    : CalderWyn::builtin::BuiltinFcn("plus",
     Self::MakeCapabilityChecks::type::get(),
     Self::getAllVariants(),
     Self::getDefaultImplementation(),
     decorator) {
}

namespace {
// Gives each builtin class a factory with one common signature, converting shared_ptr<Fcn> to the
// base type, so that plain function pointers fit in a single map.
template<typename Fcn>
std::shared_ptr<CalderWyn::builtin::BuiltinFcn> makeBuiltinFcn(Kfh_KORVEN_fn* const fn) {
    return std::make_shared<Fcn>(fn);
}
}

std::shared_ptr<CalderWyn::builtin::BuiltinFcn const>
IBuiltinModuleImpl::createBuiltinFcn(std::string const& guid, Kfh_KORVEN_fn* const fn) const {
    using FactoryFunc = std::shared_ptr<CalderWyn::builtin::BuiltinFcn>(*)(Kfh_KORVEN_fn*);
    using FactoryMap = std::unordered_map<std::string,FactoryFunc>;
    // A new builtin class needs an entry here, or createBuiltinFcn returns nullptr for its guid.
    static const FactoryMap accessors = {
        {FcnImpl_0::getStaticGuid(), &makeBuiltinFcn<FcnImpl_0>},
        {FcnImpl_1::getStaticGuid(), &makeBuiltinFcn<FcnImpl_1>}
    };
    if (auto const itr = accessors.find(guid); accessors.end() != itr) {
        // Creates a new object on each call; nothing is cached, and no feature is checked here.
        return (itr->second)(fn);
    } else {
        return nullptr;
    }
}


} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */


namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

IBuiltinModuleImpl::~IBuiltinModuleImpl() = default;

void IBuiltinModuleImpl::init(std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& guidPkgFuncMap, std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> kfhFinder) {
    // keep track of how many times init has been called and only attempt initializing if counter is at 0
    auto& refIBuiltinModuleInitCounter = foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>();
    // A later call returns without raising the count, so it stays at 1 however often init runs.
    if(refIBuiltinModuleInitCounter.initCounter != 0u) {
        return;
    }
    // invoke dependent upstream modules init.
    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* initializer_list empty in C++ 20 */) {
        auto const initLambda = [&guidPkgFuncMap, &kfhFinder](IOzkObjectModuleMgr* const ozkObjectModuleMgr) -> void {
            // As in terminate, null managers are passed over.
            if (ozkObjectModuleMgr) {
               ozkObjectModuleMgr->init(guidPkgFuncMap, kfhFinder);
            }
        };
        try {
            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, initLambda);
        }
        catch(...) {
            std::string errorMsg("Upstream module init function threw exception, this is not supported currently. Please make sure your init function is noexcept. Details: " + boost::current_exception_diagnostic_information());
            FL_DIAG_TERMINATE(std::move(errorMsg));
        }
    }
// invoke developer-specific initialization functions.
initThisModule();
// Only the dotted builtin is registered here; plus has no namespace part. A throw from this call
// leaves the counter at 0, so the next init starts again from the upstream modules.
FcnImpl_0::registerNamespaceFunction(guidPkgFuncMap, std::nullopt, std::nullopt);
    // if we have reached the end without throwing, increment counter
    refIBuiltinModuleInitCounter.initCounter++;
}

#if 0 /* recording fnatlas performance for internal diagnostics */
parsed file: arith.cpp	found builtins: true	duration: @MS@ mS
#endif

} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

