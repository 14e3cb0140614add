#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "fnatlas/records/CppClassInfo.h"
#include "fnatlas/records/OzkIndexingOperation.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// A script-language object class with the C++ classes (object variants) registered for it.
class KORVENClassInfo {
 public:
  /// An empty record, the starting point of reading one from a data file.
  KORVENClassInfo() = default;
  /// The class `name`, first registered at `location`, without variants yet.
  KORVENClassInfo(std::string name, qv_libtooling::SourceLocation location);

  const std::string& getName() const { return name; }
  const qv_libtooling::SourceLocation& getLocation() const { return location; }
  const std::set<CppClassInfo>& getVariants() const { return variants; }

  /// Admits a new variant: a C++ class already registered in this process (for any class) ends the run with
  /// DUPLICATE_OZKOBJECT_REG.
  void checkUniqueVariant(const CppClassInfo& variant);

  /// True when a variant has exactly this C++ class name.
  bool hasCppClass(const std::string& cppClassName) const;

  /// Adds `info` under `operation` to the variant named `cppClassName`, with or without a leading "::"; a name
  /// no variant has ends the run with INTERNAL_ERROR.
  void addIndexingFunction(const std::string& cppClassName, ozkIndexing::OzkIndexingOperation operation,
                           const OzkIndexingFunctionInfo& info);

  /// The mangled type names of the variants, in set order.
  std::vector<std::string> getMangledNames() const;

  /// An array of the variants' dumps, in set order.
  Json::Value toJson() const;
  /// Adds every variant's "ozk_objects" entry to `object`, with its position in set order.
  void addVariantIdsJson(Json::Value& object) const;
  /// Writes every variant's class source, the variant id being its position in set order.
  void writeClassSources(OutputStreams& streams, const Options& options) const;
  /// Writes every variant's initializeCppClass declaration and call, then the class's setKfhFinder call.
  void writeInitialization(OutputStreams& streams, const Options& options) const;
  /// Appends one service-manifest entry per variant to `components`, numbered on from `counter`.
  void appendServiceManifestEntries(OutputStreams& streams, const Options& options, std::uint64_t& counter,
                                    Json::Value& components) const;

  /// Archive form: name, location, variants.
  template <class Archive>
  friend void serialize(Archive& archive, KORVENClassInfo& info, unsigned int version);

  friend KORVENClassInfo mergeKORVENClassInfo(KORVENClassInfo accumulated, const KORVENClassInfo& loaded);

 private:
  std::string name;
  qv_libtooling::SourceLocation location;
  std::set<CppClassInfo> variants;
};

/// `accumulated` with the variants of `loaded` joined in (a shared variant joins its indexing functions);
/// records of different names end the run with INTERNAL_ERROR.
KORVENClassInfo mergeKORVENClassInfo(KORVENClassInfo accumulated, const KORVENClassInfo& loaded);

/// Test hook: forgets the variants registered so far in this process.
void resetRegisteredOzkObjectVariantsForTesting();

}  // namespace fnatlas
