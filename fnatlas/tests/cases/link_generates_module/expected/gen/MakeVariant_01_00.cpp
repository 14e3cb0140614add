/**
 @file MakeVariant_01_00.cpp
 @brief Contains variants with input arguments: double
*/

#include "microservice_impl.hpp"

// Builds the variant list for the overload of twice that takes and returns a double. The cast
// spells out the noexcept(true) type, in line with HasExceptions::NO. FcnImpl_2 supplies the
// tolerance, capability checks, name and dominant type, so the variant shares them with its
// builtin class.
std::vector<CalderWyn::builtin::BuiltinVariant> CalderWyn::builtin::fnatlas::impl::_demo_::makeVariant0() {
    using Self = FcnImpl_2;
    return CalderWyn::builtin::fnatlas::MakeVariant<
        CalderWyn::builtin::fnatlas::HasExceptions::NO,
    CalderWyn::builtin::fnatlas::HasWarnings::YES,
    Self::signatureTolerance,
    typename Self::MakeCapabilityChecks::type,
    CalderWyn::builtin::fnatlas::CreateInlineC::YES,
    CalderWyn::builtin::BuiltinVariant::IsElementWise::NO
        >()(
static_cast<double(*)(double) noexcept(true)>(demo::twice),
           CalderWyn::builtin::fnatlas::CallsIntoKorven::YES,
           CalderWyn::builtin::fnatlas::HasSideEffects::YES,
           "double demo::twice(double) noexcept(true)",
           Self::getKorvenName(),
           Self::getDominantTypeName(),
           {  }
           );
}

