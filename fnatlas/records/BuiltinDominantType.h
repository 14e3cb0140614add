#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/records/PackageScope.h"
#include "fnatlas/records/SimpleDoxygenTag.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

class BuiltinInfo;
class OutputStreams;
struct Options;

/// One builtin function for one dominant class: identifier, tag settings, implementation variants and the
/// default-only tags met on non-default implementations.
class BuiltinDominantType {
 public:
  /// How strictly calls must match a variant's signature.
  enum class SignatureMatching : std::int32_t {
    STRICT = 0,
    RELAXED = 1,
  };

  /// Every member at its default; used by the data-file reader.
  BuiltinDominantType() = default;
  /// A record of `builtinName` for `dominantClass`; the location enters only the guid.
  BuiltinDominantType(const std::string& moduleName, const qv_libtooling::SourceLocation& location,
                      const std::string& builtinName, std::string dominantClass);

  /// "builtin;class;module;location" with backslashes made slashes and line breaks and quotes removed.
  static std::string makeGuid(const std::string& moduleName, const qv_libtooling::SourceLocation& location,
                              const std::string& builtinName, const std::string& dominantClass);

  const std::set<BuiltinVariant>& getVariants() const { return variants; }
  const std::string& getTypeName() const { return typeName; }
  qv_libtooling::SourceLocation getLocation() const { return location; }
  const std::optional<SignatureMatching>& getSignatureMatching() const { return signatureMatching; }

  void setNargin(int value) { nargin = value; }
  void setNargout(int value) { nargout = value; }
  void setSignatureMatching(SignatureMatching value) { signatureMatching = value; }
  void setComplex(bool value) { complex = value; }
  void setFull(bool value) { full = value; }
  void setInheritable(bool value) { inheritable = value; }
  void setShape(std::string value) { shape = std::move(value); }

  /// Keeps the greater of the stored and the given location.
  void updateLocation(const qv_libtooling::SourceLocation& given);

  /// Inserts the variant (an equivalent one already present stays); with experimental features on, adds or
  /// drops the generated default-default variant.
  void addVariant(BuiltinVariant variant);

  /// Inserts the default-only tag occurrences.
  void addDoxygenTags(const std::vector<SimpleDoxygenTag>& tags);

  /// Fatal error 9 when no default four-argument variant exists, 10 when more than one does.
  void checkDefaultImplementation(std::string_view builtinName) const;

  /// The record of one builtin and dominant class merged from `first` (stored) and `second` (new); a
  /// conflicting setting is fatal error 10.
  static BuiltinDominantType merge(BuiltinDominantType first, const BuiltinDominantType& second);

  /// The "fcn_reg" dump of the record.
  Json::Value toJson() const;
  /// Writes the implementation class FcnImpl_N of `builtin` for this dominant class (declaration to the
  /// header, definition to the source) and returns its name.
  std::string writeImplementationClass(OutputStreams& streams, const Options& options, const BuiltinInfo& builtin,
                                       const std::string& toolboxLocation) const;
  /// Writes the definition of `className::registerNamespaceFunction` for a namespace function, else nothing.
  void writeNamespaceFunctionRegistration(std::ostream& out, const BuiltinInfo& builtin,
                                          const std::string& className) const;

  std::set<std::string> requiredCapabilities;
  std::string guid;
  std::string typeName;
  std::optional<std::int32_t> nargin;
  std::optional<std::int32_t> nargout;
  std::optional<bool> complex;
  std::optional<bool> full;
  std::optional<bool> inheritable;
  std::set<BuiltinVariant> variants;
  std::optional<std::string> shape;
  std::optional<bool> multiQVZSuitable;
  /// The builtin is a namespace function (its name holds a '.').
  bool isb2pkgfcn = false;
  std::optional<PackageScope> visibilityInPackage;
  std::optional<std::string> featureControl;
  std::optional<SignatureMatching> signatureMatching;
  /// The greatest location given to updateLocation; not archived.
  qv_libtooling::SourceLocation location;
  std::set<SimpleDoxygenTag> doxygenTags;

 private:
  void addDefaultDefaultImplementation();
  void removeDefaultDefaultImplementations();
};

/// Writes the generated-code name of the value; throws std::logic_error for a value outside the two.
std::ostream& operator<<(std::ostream& out, BuiltinDominantType::SignatureMatching value);

/// Writes the value's generated-code name, the RELAXED one when empty.
std::ostream& operator<<(std::ostream& out, const std::optional<BuiltinDominantType::SignatureMatching>& value);

}  // namespace fnatlas
