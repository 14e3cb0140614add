/*
 * Declares the base class OzkObject, whose one member is a virtual destructor.
 */
#pragma once
namespace CalderWyn::ozk {
class OzkObject {
 public:
  virtual ~OzkObject();
};
}  // namespace CalderWyn::ozk
