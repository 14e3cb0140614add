#pragma once
namespace CalderWyn::ozk {
class OzkObject {};
}  // namespace CalderWyn::ozk

namespace shapes {
namespace {
/// @qvClassName shapes.Hidden
class Hidden : public CalderWyn::ozk::OzkObject {};
}  // namespace
}  // namespace shapes
