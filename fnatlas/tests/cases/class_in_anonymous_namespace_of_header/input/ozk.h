/*
 * Declares the base class OzkObject with a virtual destructor and a compile-time query that
 * returns false.
 */
#pragma once
namespace CalderWyn::ozk {
class OzkObject {
 public:
  virtual ~OzkObject();
  static constexpr bool IndexedAssignmentReturnsOzkObject() { return false; }
};
}  // namespace CalderWyn::ozk
