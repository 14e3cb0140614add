#pragma once
namespace CalderWyn::ozk {
class OzkObject {
 public:
  static constexpr bool IndexedAssignmentReturnsOzkObject() { return false; }
};
}  // namespace CalderWyn::ozk

namespace shapes {
/// A box of any value; only the alias in shapes.cpp names Box<int>, and nothing instantiates it explicitly.
template <class T>
class Box : public CalderWyn::ozk::OzkObject {
 public:
  T value{};
};
}  // namespace shapes
