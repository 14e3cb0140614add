#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include <boost/operators.hpp>
#include <json/value.h>

#include "fnatlas/records/BuiltinDominantType.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

class OutputStreams;
struct Options;

/// One builtin function by name: its declaration, toolbox location, documented flag and one dominant-type
/// record per dominant class. Ordered by name.
class BuiltinInfo : boost::less_than_comparable<BuiltinInfo>,
                    boost::equivalent<BuiltinInfo>,
                    boost::equality_comparable<BuiltinInfo> {
 public:
  /// Every member empty; used by the data-file reader.
  BuiltinInfo() = default;
  /// The record of `name` declared at `location`; isNamespaceFunction follows from the name.
  BuiltinInfo(std::string name, qv_libtooling::SourceLocation location);

  const std::string& getName() const { return name; }
  const qv_libtooling::SourceLocation& getLocation() const { return location; }
  const std::string& getToolboxLocation() const { return toolboxLocation; }
  std::map<std::string, BuiltinDominantType>& getDominantTypes() { return dominantTypes; }
  const std::map<std::string, BuiltinDominantType>& getDominantTypes() const { return dominantTypes; }

  void setToolboxLocation(std::string value) { toolboxLocation = std::move(value); }

  /// Files the dominant type under its type name, merging it into a record already stored there.
  void addDominantType(BuiltinDominantType dominantType);

  /// The record merged from `first` (stored) and `second` (new); differing names, toolbox locations or
  /// documented flags are fatal error 13.
  static BuiltinInfo merge(BuiltinInfo first, BuiltinInfo second);

  /// The "fcn_reg" entry of the builtin.
  Json::Value toJson() const;
  /// Writes one implementation class per dominant class, in class-name order; returns class name by
  /// dominant class name.
  std::unordered_map<std::string, std::string> generateImplementationClasses(OutputStreams& streams,
                                                                             const Options& options) const;

  /// Byte-wise by name.
  friend bool operator<(const BuiltinInfo& a, const BuiltinInfo& b) { return a.name < b.name; }

  std::string name;
  /// Where the tagged declaration stands; not archived.
  qv_libtooling::SourceLocation location;
  std::string toolboxLocation;
  std::map<std::string, BuiltinDominantType> dominantTypes;
  std::optional<bool> documented;
  bool isNamespaceFunction = false;
};

}  // namespace fnatlas
