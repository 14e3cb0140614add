#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "fnatlas/records/BuiltinSignature.h"

namespace fnatlas {

class BuiltinInfo;
class OutputStreams;
struct Options;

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

  /// Writes to the header, outside the implementation namespace, the type checks of a non-default variant
  /// and the implementation's forward declaration; `tolerance` is the dominant type's signature tolerance.
  void writeDeclarations(OutputStreams& streams, const Options& options, const std::string& tolerance) const;
  /// Declares (header) and defines (source) the runtime information member `getFuncRuntimeInfo_<index>`.
  void writeFuncRuntimeInfo(OutputStreams& streams, const BuiltinInfo& builtin, const std::string& className,
                            std::uint64_t index) const;
  /// Writes to the source the expression that builds the variant; a non-default variant's function goes to
  /// an extra MakeVariant source.
  void writeVariantExpression(OutputStreams& streams, const Options& options, const BuiltinInfo& builtin,
                              const std::string& toolboxLocation, const std::string& guid, const std::string& className,
                              std::uint64_t index) const;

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
