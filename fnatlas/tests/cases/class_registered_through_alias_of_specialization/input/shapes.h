#pragma once
#include "ozk.h"
namespace shapes {
template <class T>
class Box : public CalderWyn::ozk::OzkObject {
 public:
  T value{};
};
}  // namespace shapes
