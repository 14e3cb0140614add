#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "fnatlas/records/BuiltinSignature.h"

namespace fnatlas {

/// Default text of each flag argument, by argument index (ordered, so dumps and comparisons are stable).
using FlagDefaults = std::map<std::uint64_t, std::string>;

/// The signature of one implementation variant of a builtin function.
///
/// Held by value in the ordered variant set of its dominant type and never changed once inserted.
class BuiltinVariant : public BuiltinSignature,
                       boost::less_than_comparable<BuiltinVariant>,
                       boost::equivalent<BuiltinVariant>,
                       boost::equality_comparable<BuiltinVariant> {
 public:
  /// A default four-argument variant declared at `location`, without flag defaults.
  explicit BuiltinVariant(qv_libtooling::SourceLocation location);

  /// The "fcnimpl", the "flags" texts in byte order and, with experimental features on, the debug data.
  Json::Value toJson() const override;

  /// Replaces whether the variant has the default four-argument signature.
  void setIsLegacyBuiltin(bool value);
  /// Replaces the flag defaults.
  void setFlags(FlagDefaults defaults);

  /// The variant ordering of the dominant-type set (see the .cpp for the steps).
  friend bool operator<(const BuiltinVariant& a, const BuiltinVariant& b);

  /// The implementation has the default four-argument signature.
  bool isLegacyBuiltin = true;
  FlagDefaults flags;
  /// Set by qvIsElementWise.
  bool isElementWise = false;
};

/// The signature as a BuiltinVariant when it is one, else null.
BuiltinVariant* asBuiltinVariant(BuiltinSignature* signature);
/// The signature as a BuiltinVariant when it is one, else null.
const BuiltinVariant* asBuiltinVariant(const BuiltinSignature* signature);

}  // namespace fnatlas
