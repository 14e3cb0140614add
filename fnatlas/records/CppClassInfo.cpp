/*
 * Forwards construction and merging of this record type to CppClassInfoBase, which holds the
 * fields.
 */
#include "fnatlas/records/CppClassInfo.h"

namespace fnatlas {

CppClassInfo::CppClassInfo(std::string name, qv_libtooling::SourceLocation location, std::string korvenClassName,
                           std::string mangledName)
    : CppClassInfoBase(std::move(name), std::move(location), std::move(korvenClassName), std::move(mangledName)) {}

CppClassInfo CppClassInfo::merge(CppClassInfo first, const CppClassInfo& second) {
  // The record kind appears only in the message about differing names.
  mergeInto(first, second, "CppClassInfo");
  return first;
}

}  // namespace fnatlas
