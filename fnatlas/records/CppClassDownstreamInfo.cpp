/*
 * Builds and merges records of classes that belong to another module, leaving the fields and the
 * joining itself to CppClassInfoBase.
 */
#include "fnatlas/records/CppClassDownstreamInfo.h"

namespace fnatlas {

CppClassDownstreamInfo::CppClassDownstreamInfo(std::string name, qv_libtooling::SourceLocation location,
                                               std::string korvenClassName, std::string mangledName)
    : CppClassInfoBase(std::move(name), std::move(location), std::move(korvenClassName), std::move(mangledName)) {}

CppClassDownstreamInfo CppClassDownstreamInfo::merge(CppClassDownstreamInfo first,
                                                     const CppClassDownstreamInfo& second) {
  // second is only read; first is this function's own object.
  mergeInto(first, second, "CppClassDownstreamInfo");
  return first;
}

}  // namespace fnatlas
