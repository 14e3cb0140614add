/// @file microservice_impl.cpp

#include "microservice_impl.hpp"
namespace CalderWyn::builtin::fnatlas::impl::_demo_{

// Implements the module that offers the builtin viamacro. init and terminate share a counter
// obtained through foundation::usm::thisthread, which decides whether a call does any work.
// createBuiltinFcn looks up a guid and constructs FcnImpl_0, whose constructor hands the name, the
// variants and the default implementation to BuiltinFcn. The tables of upstream modules, extension
// constructors and variants are empty here, so the code that consults them takes its empty path.
CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getEmptyVariants() {
    using BuiltinVariantLists = CalderWyn::builtin::fnatlas::BuiltinVariantLists;
    static const BuiltinVariantLists empty{BuiltinVariantLists::VariantList{}};
    return empty;
}

std::initializer_list<std::string> const& getUpstreamOzkObjects() {
    // Static storage also keeps the array behind the initializer_list alive, so the returned
    // reference stays usable.
    static std::initializer_list<std::string> const upstreamOzkObjects {
        
    };
    return upstreamOzkObjects;
}

} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

namespace demo { DLL_IMPORT_SYM void initializeDemo();}

namespace {

struct IBuiltinModuleImplInitCounter {
    // Moves between 0 and 1: init raises it only from 0, and terminate lowers it only when it is
    // not 0.
    size_t initCounter = 0u;
    using UsmScope = foundation::usm::scope::Qvz;
};

} // namespace

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

// Called by init once the upstream modules are done, and only when the counter was 0.
BUILTIN_INTERFACE_HIDDEN void initThisModule() { demo::initializeDemo(); }
void IBuiltinModuleImpl::terminate() {
    // keep track of how many times terminate has been called and only terminate if counter has reached 0
    if(auto& initCount = foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>().initCounter;
       initCount == 0u || --initCount != 0u) {
        // The test for 0 comes before the decrement because an unsigned 0 would wrap to the
        // largest size_t. With a counter of 1, the decrement gives 0 and the call goes on; with 0
        // it returns here.
        return;
    }
    // invoke dependent upstream modules terminate.
    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* initializer_list empty in C++ 20 */) {
        auto const terminateLambda = [](IOzkObjectModuleMgr* const ozkObjectModuleMgr) -> void {
            // A null manager is skipped, so the callback may be called for an upstream module that
            // has none.
            if (ozkObjectModuleMgr) {
                ozkObjectModuleMgr->terminate();
            }
        };
        try {
            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, terminateLambda);
        }
        catch(...) {
            // The diagnostic text must be built inside the handler, while the exception is still
            // the current one.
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
    // The map has no entries, so each lookup ends at end() and the result is nullptr.
    auto const iterator = constructors.find(ext);
    return (constructors.end() == iterator) ? nullptr : iterator->second;
}


} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

CalderWyn::builtin::types::SignatureTolerance FcnImpl_0::getSignatureTolerance() const noexcept {
    return signatureTolerance;
}

const char* FcnImpl_0::getKorvenName() { return "viamacro"; }

const char* FcnImpl_0::getDominantTypeName() { return ":all:"; }

// This string is the key under which createBuiltinFcn finds the class, so a caller must pass it
// exactly. It begins with the texts of getKorvenName and getDominantTypeName, which have to stay
// in step with it.
const std::string& FcnImpl_0::getStaticGuid() {
    static const std::string guid("viamacro;:all:;;a.cpp:4:1");
    return guid;
}

const std::string& FcnImpl_0::getGuid() const { return getStaticGuid(); }
CalderWyn::builtin::fnatlas::FuncRuntimeInfo FcnImpl_0::getFuncRuntimeInfo_0 (){
    CalderWyn::builtin::fnatlas::FuncRuntimeInfo info;
    // The same signature text is passed to getDefaultImplementationVariant below; a change to one
    // needs the other.
    info.cppImpl = "void demo::viamacro(int, kqArray *[], int, const kqArray *[]) noexcept(false)";
    info.korvenName = "viamacro";
    return info;
}

const CalderWyn::builtin::BuiltinVariant& FcnImpl_0::getDefaultImplementation() {
    // Built once, on the first call, and then shared by each FcnImpl_0. The static_cast selects
    // the viamacro overload with exactly this signature.
    static const auto defaultVariant = CalderWyn::builtin::fnatlas::getDefaultImplementationVariant<
                typename Self::MakeCapabilityChecks::type,
                Self::needsReporting,
                false
                >(
                static_cast<void(*)(int, kqArray *[], int, const kqArray *[]) noexcept(false)>(demo::viamacro),
                "void demo::viamacro(int, kqArray *[], int, const kqArray *[]) noexcept(false)",
                Self::getKorvenName(),
                Self::getDominantTypeName(),
                CalderWyn::builtin::fnatlas::CallsIntoKorven::YES,
                CalderWyn::builtin::fnatlas::HasWarnings::YES,
                CalderWyn::builtin::fnatlas::HasSideEffects::YES
                );

    return defaultVariant;
}
CalderWyn::builtin::fnatlas::BuiltinVariantLists const & FcnImpl_0::getAllVariants() {
    // With an empty variant list, the default implementation is the only one this builtin
    // supplies.
    return getEmptyVariants();
}

// The arguments are evaluated before the base class exists, so the functions called here must not
// rely on the state of the object.
FcnImpl_0::FcnImpl_0(Kfh_KORVEN_fn* const decorator)
    : CalderWyn::builtin::BuiltinFcn("viamacro",
     Self::MakeCapabilityChecks::type::get(),
     Self::getAllVariants(),
     Self::getDefaultImplementation(),
     decorator) {
}

namespace {
// Gives each builtin class a plain function of one common signature, so that its address fits the
// FactoryFunc map below.
template<typename Fcn>
std::shared_ptr<CalderWyn::builtin::BuiltinFcn> makeBuiltinFcn(Kfh_KORVEN_fn* const fn) {
    return std::make_shared<Fcn>(fn);
}
}

std::shared_ptr<CalderWyn::builtin::BuiltinFcn const>
IBuiltinModuleImpl::createBuiltinFcn(std::string const& guid, Kfh_KORVEN_fn* const fn) const {
    using FactoryFunc = std::shared_ptr<CalderWyn::builtin::BuiltinFcn>(*)(Kfh_KORVEN_fn*);
    using FactoryMap = std::unordered_map<std::string,FactoryFunc>;
    // Filled on the first call. The guid viamacro;:all:;;a.cpp:4:1 finds the single entry and
    // yields a new FcnImpl_0 on each call; another guid yields nullptr.
    static const FactoryMap accessors = {
        {FcnImpl_0::getStaticGuid(), &makeBuiltinFcn<FcnImpl_0>}
    };
    if (auto const itr = accessors.find(guid); accessors.end() != itr) {
        return (itr->second)(fn);
    } else {
        return nullptr;
    }
}


} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */


namespace CalderWyn::builtin::fnatlas::impl::_demo_ {

IBuiltinModuleImpl::~IBuiltinModuleImpl() = default;

// Works in a fixed order: check the counter, initialize upstream modules, run this module's own
// initialization, then raise the counter. A second call before terminate returns at the check and
// leaves the counter at 1.
void IBuiltinModuleImpl::init(std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> const& guidPkgFuncMap, std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> kfhFinder) {
    // keep track of how many times init has been called and only attempt initializing if counter is at 0
    auto& refIBuiltinModuleInitCounter = foundation::usm::thisthread::findOrInsert<IBuiltinModuleImplInitCounter>();
    if(refIBuiltinModuleInitCounter.initCounter != 0u) {
        return;
    }
    // invoke dependent upstream modules init.
    if(auto const& upstreamOzkObjects = getUpstreamOzkObjects(); upstreamOzkObjects.size() > 0u /* initializer_list empty in C++ 20 */) {
        // Captures both parameters by reference, so the lambda must not be called after init has
        // returned.
        auto const initLambda = [&guidPkgFuncMap, &kfhFinder](IOzkObjectModuleMgr* const ozkObjectModuleMgr) -> void {
            if (ozkObjectModuleMgr) {
               ozkObjectModuleMgr->init(guidPkgFuncMap, kfhFinder);
            }
        };
        try {
            CalderWyn::builtin::fnatlas::callUpstreamModules(upstreamOzkObjects, initLambda);
        }
        catch(...) {
            // An upstream exception does not reach the caller of init as such; its details go into
            // the message for FL_DIAG_TERMINATE. An exception from initThisModule is outside this
            // try block and does propagate, with the counter still 0, so a later call starts over.
            std::string errorMsg("Upstream module init function threw exception, this is not supported currently. Please make sure your init function is noexcept. Details: " + boost::current_exception_diagnostic_information());
            FL_DIAG_TERMINATE(std::move(errorMsg));
        }
    }
// invoke developer-specific initialization functions.
initThisModule();
    // if we have reached the end without throwing, increment counter
    refIBuiltinModuleInitCounter.initCounter++;
}

#if 0 /* recording fnatlas performance for internal diagnostics */
// The preprocessor drops this line, so it need not be valid C++.
parsed file: src/a.cpp	found builtins: true	duration: @MS@ mS
#endif

} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

