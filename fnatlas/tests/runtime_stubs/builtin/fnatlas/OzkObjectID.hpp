/*
 * Declares static accessors for the variant id and name of an object class, plus a helper that
 * registers the same facts at run time.
 */
#pragma once

#include <cstdint>

namespace CalderWyn::builtin::fnatlas {

template <typename OzkObject>
struct OzkObjectID {
  static void setVariantID(std::uint64_t id);
  static void setKorvenNameGetter(const char* (*getter)());
  static const char* getKORVENName();
  static std::uint64_t getStaticVariantID();
  // The object class must offer a constexpr static function of this name once this member is used.
  static constexpr bool IndexedAssignmentReturnsOzkObject() { return OzkObject::IndexedAssignmentReturnsOzkObject(); }
};

void registerOzkObjectHelper(const char* korvenName, std::uint64_t variantId, bool indexedAssignmentReturnsOzkObject);

}  // namespace CalderWyn::builtin::fnatlas
