#pragma once

namespace CalderWyn::builtin::types {

enum class SignatureTolerance { STRICT_VARIANT_SIGNATURE, RELAXED_VARIANT_SIGNATURE };

/// What the runtime knows about one argument or return type; every type is accepted here.
template <typename T>
struct TypeTraits {
  static constexpr bool isRhsSupported = true;
  static constexpr bool isLhsSupported = true;
  static constexpr bool isToolingOnly = false;
  static constexpr bool isExperimental = false;
  template <SignatureTolerance>
  static constexpr bool isSupportedSignatureTolerance() {
    return true;
  }
};

/// Specialised by the generated code for the object classes it registers.
template <typename T>
struct TypeTraitsImpl {};

}  // namespace CalderWyn::builtin::types
