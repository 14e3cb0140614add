/// @file CppClassInfo_00.cpp

#include "microservice_impl.hpp"

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {


// Registers shapes::Box<int>: variant ID 0 and the name getter are set on its OzkObjectID first,
// because the helper call at the end reads the name and ID back from there. The unnamed pointer
// parameter matters only through its type.
void initializeCppClass(::shapes::Box<int> const*) {
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Box<int>>::setVariantID(0);
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Box<int>>::setKorvenNameGetter(&::KorvenClassName<::shapes::Box<int>>::get);

    using OzkObjectVariant = ::shapes::Box<int>;
    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;

    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());
    }
} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

