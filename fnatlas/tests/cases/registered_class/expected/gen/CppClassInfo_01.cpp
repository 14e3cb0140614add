/// @file CppClassInfo_01.cpp

#include "microservice_impl.hpp"

namespace CalderWyn::builtin::fnatlas::impl::_demo_ {


void initializeCppClass(::shapes::Widget const*) {
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Widget>::setVariantID(1);
    ::CalderWyn::builtin::fnatlas::OzkObjectID<::shapes::Widget>::setKorvenNameGetter(&::KorvenClassName<::shapes::Widget>::get);

    using OzkObjectVariant = ::shapes::Widget;
    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;

    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper(OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), OzkObjectID::IndexedAssignmentReturnsOzkObject());
    }
} /* namespace CalderWyn::builtin::fnatlas::impl::_demo_ */

