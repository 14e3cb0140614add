#pragma once
#include "ozk.h"
namespace shapes {
namespace {
/// @qvClassName shapes.Hidden
class Hidden : public CalderWyn::ozk::OzkObject {};
}  // namespace
}  // namespace shapes
