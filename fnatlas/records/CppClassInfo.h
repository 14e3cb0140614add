#pragma once

#include "fnatlas/records/CppClassInfoBase.h"

namespace fnatlas {

/// A C++ class registered in the module being built, one object variant of its script-language class.
class CppClassInfo : public CppClassInfoBase,
                     boost::less_than_comparable<CppClassInfo>,
                     boost::equivalent<CppClassInfo>,
                     boost::equality_comparable<CppClassInfo> {
 public:
  /// An empty record, the starting point of reading one from a data file.
  CppClassInfo() = default;
  /// The class `name` declared at `location`, registered as `korvenClassName`, without indexing functions.
  CppClassInfo(std::string name, qv_libtooling::SourceLocation location, std::string korvenClassName,
               std::string mangledName);

  /// `first` with the indexing functions of `second` joined in; names that differ end the run (INTERNAL_ERROR).
  static CppClassInfo merge(CppClassInfo first, const CppClassInfo& second);

  void writeTypeTraits(OutputStreams& streams, const std::string& typeName, std::uint64_t variantId,
                       const std::string& korvenName, const std::string& implNamespace) const override;
  void writeVariantSetup(std::ostream& out, std::uint64_t variantId) const override;
  void writeRegisterHelperCall(std::ostream& out) const override;
  /// Declares the object-manager alias OzkObjectMgr<counter> (header) and returns its service-manifest entry.
  Json::Value writeServiceManifestEntry(OutputStreams& streams, const Options& options, std::uint64_t counter) const;
  /// Sets the member named by the mangled type name to {"kqClassName", "variantId": position}.
  void addVariantIdJson(Json::Value& object, int position) const;
};

}  // namespace fnatlas
