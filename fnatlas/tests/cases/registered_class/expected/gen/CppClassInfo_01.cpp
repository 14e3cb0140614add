/// @file CppClassInfo_01.cpp

#include "microservice_impl.hpp"

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {


// Registers shapes::Widget under variant ID 1, together with its indexing functions. The ID and
// the name getter are set first because the registration calls ask OzkObjectID for both. A lambda
// then collects the default wrappers and the paren reference and assignment variants into one
// static object. Registration follows in order: the class, its default indexing methods, then each
// collected variant. The pointer parameter is never read; its type selects the overload.
void initializeCppClass(::shapes::Widget const*) {
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Widget>::setVariantID(1);
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Widget>::setKorvenNameGetter(&::KorvenClassName<::shapes::Widget>::get);

    using OzkObjectVariant = ::shapes::Widget;
    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;

    using OzkObjectIndexingVariants = ::CalderWyn::builtin::fnatlas::OzkObjectIndexingVariants;
    using HasExceptions = ::CalderWyn::builtin::BuiltinVariant::HasExceptions;
    using HasWarnings = ::CalderWyn::builtin::BuiltinVariant::HasWarnings;
    using OzkIndexingIndexingStruct = ::CalderWyn::builtin::fnatlas::OzkIndexingIndexingStruct;
    using CallsIntoKorven = ::CalderWyn::builtin::fnatlas::CallsIntoKorven;
    using HasSideEffects = ::CalderWyn::builtin::fnatlas::HasSideEffects;

    // The lambda runs on the first call only, and later calls reuse its result. The registrations
    // below it are repeated on each call.
    static const OzkObjectIndexingVariants ozkOptimizedVariants = []() {
        using OzkObjectVariant = ::shapes::Widget;
        std::string ozkObject = "shapes.Widget";
        OzkObjectIndexingVariants indexingVariants;
        // The entries are positional: paren reference, paren assign, brace assign, count brace.
        // assignWidget appears twice because it serves both kinds of assignment, each through its
        // own wrapper.
        static ::CalderWyn::ozk::OzkObjectDefaultIndexingMethods const methods = {
            &::CalderWyn::builtin::fnatlas::wrapParenReference<double(*)(int) noexcept(true), ::shapes::referenceWidget, OzkObjectVariant>,
            &::CalderWyn::builtin::fnatlas::wrapParenAssign<void(*)(int,double) noexcept(false), ::shapes::assignWidget, OzkObjectVariant>,
            &::CalderWyn::builtin::fnatlas::wrapBraceAssign<void(*)(int,double) noexcept(false), ::shapes::assignWidget, OzkObjectVariant>,
            &::CalderWyn::builtin::fnatlas::wrapCountBrace<int(*)() noexcept(true), ::shapes::countWidget, OzkObjectVariant>,
        };
        // These checks reject an unsupported signature at compile time, and the message gives the
        // place of the function in shapes.cpp.
        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<double(*)(int) noexcept(true)>::valid, "Indexing function at @DIR@/shapes.cpp:8:8 uses an unsupported type.");

        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<void(*)(int,double) noexcept(false)>::valid, "Indexing function at @DIR@/shapes.cpp:12:6 uses an unsupported type.");

        // Repeats the previous check because assignWidget is also the brace assignment function.
        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<void(*)(int,double) noexcept(false)>::valid, "Indexing function at @DIR@/shapes.cpp:12:6 uses an unsupported type.");

        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<int(*)() noexcept(true)>::valid, "Indexing function at @DIR@/shapes.cpp:15:5 uses an unsupported type.");

        // The table has to be in place before the two add calls below, since they receive
        // defaultMethods along with the variant list.
        indexingVariants.defaultMethods = methods;
        {
            using DefaultSigs = ::CalderWyn::builtin::fnatlas::DefaultSigs<
                ::CalderWyn::builtin::fnatlas::isDefaultParenReferenceSig,
                OzkObjectVariant
            ,double(*)(int) noexcept(true)
            >;
            // The value must be exactly 1, so the build also stops if the listed signature is not
            // a default paren reference.
            static_assert(DefaultSigs::value == 1u, "Only one DefaultParenReferenceIndexing Function allowed.");
        }

            ::CalderWyn::builtin::fnatlas::addDefaultOrOptimizedParenReference<
                double(*)(int) noexcept(true),
                static_cast<double(*)(int) noexcept(true)>(shapes::referenceWidget),
                OzkObjectVariant,
                HasExceptions::NO,
                HasWarnings::YES
                >(
                indexingVariants.defaultMethods,
                indexingVariants.parenReference,
                OzkIndexingIndexingStruct{"shapes::referenceWidget",
                    CallsIntoKorven::YES,
                    HasSideEffects::YES},
                ozkObject
                );

        {
            using DefaultSigs = ::CalderWyn::builtin::fnatlas::DefaultSigs<
                ::CalderWyn::builtin::fnatlas::isDefaultParenAssignSig,
                OzkObjectVariant
            ,void(*)(int,double) noexcept(false)
            >;
            // The same rule for paren assignment: the one signature listed, taking an int and a
            // double, has to count as the default.
            static_assert(DefaultSigs::value == 1u, "Only one DefaultParenAssignIndexing Function allowed.");
        }

            ::CalderWyn::builtin::fnatlas::addDefaultOrOptimizedParenAssign<
                void(*)(int,double) noexcept(false),
                static_cast<void(*)(int,double) noexcept(false)>(shapes::assignWidget),
                OzkObjectVariant,
                HasExceptions::YES,
                HasWarnings::YES
                >(
                indexingVariants.defaultMethods,
                indexingVariants.parenAssign,
                OzkIndexingIndexingStruct{"shapes::assignWidget",
                    CallsIntoKorven::YES,
                    HasSideEffects::YES},
                ozkObject
                );

            return indexingVariants;
        }();


    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());
    ::CalderWyn::builtin::fnatlas::registerOzkObjectDefaultIndexingMethodsHelper(OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), 
            OzkObjectID::IndexedAssignmentReturnsOzkObject(), ozkOptimizedVariants.defaultMethods);

    // Does nothing when no variant was collected. The first input type is left out of the range:
    // with three input types, the range covers the second and third. The first output type is
    // passed on its own, so outputTypes must not be empty. The casts drop the const that comes
    // from the static object, because the range is declared over std::string*.
    for (auto& [variant1, variant2] : ozkOptimizedVariants.parenReference) {
        ::CalderWyn::builtin::fnatlas::registerParenReferenceVariant(
                OzkObjectID::getKORVENName(),
                OzkObjectID::getStaticVariantID(),
                variant1,
                variant2,
                variant1.outputTypes.front(),
                boost::make_iterator_range<std::string*>(
const_cast<std::string*>(&(*++std::begin(variant1.inputTypes)))
,                     const_cast<std::string*>(&(*std::end(variant1.inputTypes)))));
    }
    // Here the second input type is passed on its own and the range starts at the third, so
    // inputTypes needs at least two entries. With four input types, the second stands alone and
    // the range covers the third and fourth.
    for (auto& [variant1, variant2] : ozkOptimizedVariants.parenAssign) {
        ::CalderWyn::builtin::fnatlas::registerParenAssignVariant(
                OzkObjectID::getKORVENName(),
                OzkObjectID::getStaticVariantID(),
                variant1,
                variant2,
                *++variant1.inputTypes.begin(),
                boost::make_iterator_range<std::string*>(
const_cast<std::string*>(&(*(std::begin(variant1.inputTypes) + 2)))
,                     const_cast<std::string*>(&(*std::end(variant1.inputTypes)))),
                
            false);
    }
    }
} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

