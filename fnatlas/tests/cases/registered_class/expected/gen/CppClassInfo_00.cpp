/// @file CppClassInfo_00.cpp

#include "microservice_impl.hpp"

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {


// Registers shapes::Gadget under variant ID 0. The ID and the name getter are set first because
// the registration then asks OzkObjectID for both. The unnamed pointer parameter is never read;
// its type selects the overload.
void initializeCppClass(::shapes::Gadget const*) {
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Gadget>::setVariantID(0);
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Gadget>::setKorvenNameGetter(&::KorvenClassName<::shapes::Gadget>::get);

    using OzkObjectVariant = ::shapes::Gadget;
    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;

    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());
    }
} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

