#pragma once

#include "qvfoundation_feature/qvfoundation_feature_export.h"

#include <cstdint>
#include <optional>
#include <string>

namespace foundation::feature {

/// Where a feature flag is looked up.
enum class Scope : int { Process = 0 };

/// A feature flag whose value is looked up when asked.
class QVFOUNDATION_FEATURE_EXPORT IFeature {
 public:
  virtual ~IFeature();

  /// The flag's current value; non-zero means on. Throws std::runtime_error when the flag is not set in its scope.
  virtual std::int64_t get() const = 0;
};

/// A feature flag named by its text in a scope.
class QVFOUNDATION_FEATURE_EXPORT Feature : public IFeature {
 public:
  /// The flag `name` in `scope`; looked up on each `get`.
  Feature(Scope scope, std::string name);

  std::int64_t get() const override;

 private:
  Scope m_scope;
  std::string m_name;
};

/// Sets the flag `name` in `scope` to `value` (nullopt removes it); safe on any thread.
QVFOUNDATION_FEATURE_EXPORT void setFeatureValue(Scope scope, const std::string& name,
                                                 std::optional<std::int64_t> value);

}  // namespace foundation::feature
