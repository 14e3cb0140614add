#pragma once
#include "ozk.h"
namespace shapes {
/// @qvClassName shapes.Widget
class Widget : public CalderWyn::ozk::OzkObject {};
}  // namespace shapes
