/*
 * Collects what is known of one builtin and combines partial records of it into one. New dominant
 * types and whole records both end in BuiltinDominantType::merge when the class is already
 * present, so conflicts inside a dominant type are judged there. Settings of the builtin itself
 * are compared here, where an unset value gives way to a set one. The result is dumped as JSON
 * with the dominant types in key order.
 */
#include "fnatlas/records/BuiltinInfo.h"

#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/detail/LocationText.h"

namespace fnatlas {

// The parameter hides the member and has been moved from, so the test reads this->name, which is
// initialized first because it is declared first.
BuiltinInfo::BuiltinInfo(std::string name, qv_libtooling::SourceLocation location)
    : name(std::move(name)), location(std::move(location)), isNamespaceFunction(isNamespaceFunctionName(this->name)) {}

void BuiltinInfo::addDominantType(BuiltinDominantType dominantType) {
  const auto stored = dominantTypes.find(dominantType.getTypeName());
  if (stored == dominantTypes.end()) {
    // The key is copied out before the record that holds the type name is moved into the map.
    std::string key = dominantType.getTypeName();
    dominantTypes.emplace(std::move(key), std::move(dominantType));
    return;
  }
  stored->second = BuiltinDominantType::merge(std::move(stored->second), dominantType);
}

BuiltinInfo BuiltinInfo::merge(BuiltinInfo first, BuiltinInfo second) {
  if (first.name != second.name) {
    reportError(INTERNAL_ERROR, "qvBuiltinFunction",
                "Attempted to merge multiple BuiltinInfo names: " + first.name + ", " + second.name +
                    " defined at location: " + detail::locationText(second.location),
                first.location);
  }
  // An empty location means unknown: empty with "x" gives "x", and only two different non-empty
  // locations conflict.
  if (first.toolboxLocation.empty()) {
    first.toolboxLocation = std::move(second.toolboxLocation);
  } else if (!second.toolboxLocation.empty() && first.toolboxLocation != second.toolboxLocation) {
    reportError(INTERNAL_ERROR, "qvToolboxLocation",
                "Conflicting toolbox locations defined for " + first.name +
                    " on location:  " + detail::locationText(second.location),
                first.location);
  }
  if (first.dominantTypes.empty()) {
    first.dominantTypes = std::move(second.dominantTypes);
  } else {
    for (auto& [key, dominantType] : second.dominantTypes) {
      const auto stored = first.dominantTypes.find(key);
      if (stored == first.dominantTypes.end()) {
        first.dominantTypes.emplace(key, std::move(dominantType));
      } else {
        // The stored record is moved out, merged and assigned back to the same entry.
        stored->second = BuiltinDominantType::merge(std::move(stored->second), dominantType);
      }
    }
  }
  // Unset on either side is no conflict; only true against false is.
  if (!first.documented) {
    first.documented = second.documented;
  } else if (second.documented && *first.documented != *second.documented) {
    reportError(INTERNAL_ERROR, "qvDocumented",
                "Conflicting isDocumented values defined for " + first.name +
                    " on location:  " + detail::locationText(second.location),
                first.location);
  }
  return first;
}

Json::Value BuiltinInfo::toJson() const {
  Json::Value json(Json::objectValue);
  Json::Value dominant;  // null when there is no dominant type
  for (const auto& [key, dominantType] : dominantTypes) {
    dominant.append(dominantType.toJson());
  }
  json["dominant_types"] = std::move(dominant);
  json["fcnname"] = name;
  if (!toolboxLocation.empty()) {
    json["toolbox_location"] = toolboxLocation;
  }
  // Unset is dumped as false, so a reader of the dump cannot tell the two apart.
  json["documented"] = documented.value_or(false);
  return json;
}

}  // namespace fnatlas
