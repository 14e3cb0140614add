#pragma once

#include <iosfwd>
#include <string>

#include "fnatlas/records/PackageScope.h"

namespace fnatlas {

/// One use of a registration macro: the registered name, its package scope and its feature.
///
/// Ordered by name alone, so a set keeps the first use of a name.
class KRegInfo {
 public:
  /// An empty registration: no name, scope NotProvided, no feature.
  KRegInfo() = default;
  /// A registration of `name` with the given scope and feature.
  KRegInfo(std::string name, PackageScope scope, std::string feature);

  const std::string& getName() const { return name_; }
  PackageScope getScope() const { return scope_; }
  const std::string& getFeature() const { return feature_; }

  friend bool operator<(const KRegInfo& a, const KRegInfo& b) { return a.name_ < b.name_; }

  /// Archive form: name, scope as a 4-byte int, feature.
  template <class Archive>
  friend void serialize(Archive& archive, KRegInfo& info, unsigned int version);

 private:
  std::string name_;
  PackageScope scope_ = PackageScope::NotProvided;
  std::string feature_;
};

/// Writes "[ Name : <name>, Scope : <scope>,  Feature : <feature> ]".
std::ostream& operator<<(std::ostream& out, const KRegInfo& info);

}  // namespace fnatlas
