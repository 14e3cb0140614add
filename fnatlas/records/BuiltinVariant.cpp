/*
 * Dumps one implementation variant as JSON and defines the order that decides which variants are
 * duplicates. Equality is derived from operator<, so a field the comparison leaves out, such as
 * the location, cannot keep two variants apart. Anything that must distinguish variants has to be
 * compared there.
 */
#include "fnatlas/records/BuiltinVariant.h"

#include <algorithm>
#include <vector>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/JsonHelpers.h"

namespace fnatlas {

BuiltinVariant::BuiltinVariant(qv_libtooling::SourceLocation location) : BuiltinSignature(std::move(location)) {}

void BuiltinVariant::setIsLegacyBuiltin(bool value) { isLegacyBuiltin = value; }

void BuiltinVariant::setFlags(FlagDefaults defaults) { flags = std::move(defaults); }

Json::Value BuiltinVariant::toJson() const {
  Json::Value json(Json::objectValue);
  addOptionalToJson(json, "fcnimpl", fcnimpl);
  if (isExperimentalEnabled()) {
    Json::Value debug(Json::objectValue);
    addOptionalToJson(debug, "_args_", args);
    addBoolToJson(debug, "_isLegacyBuiltin_", isLegacyBuiltin);
    addLocationToJson(debug, "_location_", location);
    addOptionalToJson(debug, "_mayCallKORVEN_", mayCallKORVEN);
    addOptionalToJson(debug, "_mayHaveSideEffects_", mayHaveSideEffects);
    addOptionalToJson(debug, "_mayRaiseWarnings_", mayRaiseWarnings);
    addOptionalToJson(debug, "_mayThrowErrors_", mayThrowErrors);
    addOptionalToJson(debug, "_returnTypes_", returnTypes);
    addOptionalToJson(debug, "_fwdDeclaration_", fwdDeclaration);
    if (isElementWise) {
      addBoolToJson(debug, "_isElementWise_", true);
    }
    json["-- debug data --"] = std::move(debug);
  }
  // The map runs by argument index, while the dump is sorted by text and drops the index: {1: "b",
  // 3: "a"} becomes ["a", "b"].
  if (!flags.empty()) {
    std::vector<std::string> texts;
    for (const auto& [index, text] : flags) {
      texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end());
    addOptionalToJson(json, "flags", std::optional(std::move(texts)));
  }
  return json;
}

bool operator<(const BuiltinVariant& a, const BuiltinVariant& b) {
  // A default four-argument variant sorts first, and among those the generated default-default one.
  if (a.isLegacyBuiltin != b.isLegacyBuiltin) {
    return a.isLegacyBuiltin;
  }
  if (a.isLegacyBuiltin && a.isDefaultDefault != b.isDefaultDefault) {
    return a.isDefaultDefault;
  }
  // These are optionals, so an unknown value sorts before false, and false before true.
  if (a.mayCallKORVEN != b.mayCallKORVEN) {
    return a.mayCallKORVEN < b.mayCallKORVEN;
  }
  if (a.mayRaiseWarnings != b.mayRaiseWarnings) {
    return a.mayRaiseWarnings < b.mayRaiseWarnings;
  }
  if (a.fcnimpl != b.fcnimpl) {
    return a.fcnimpl < b.fcnimpl;
  }
  // Without argument lists on either side the variants are equivalent at this point, and their
  // flags are not compared.
  if (!a.args && !b.args) {
    return false;
  }
  if (a.args.has_value() != b.args.has_value()) {
    return !a.args.has_value();
  }
  // A shorter list sorts first; the type names decide only between lists of equal length.
  if (a.args->size() != b.args->size()) {
    return a.args->size() < b.args->size();
  }
  if (*a.args != *b.args) {
    return *a.args < *b.args;
  }
  if (a.flags.size() != b.flags.size()) {
    return a.flags.size() < b.flags.size();
  }
  return a.flags < b.flags;
}

// The cast gives null for a null pointer as well as for another kind of signature.
BuiltinVariant* asBuiltinVariant(BuiltinSignature* signature) { return dynamic_cast<BuiltinVariant*>(signature); }

const BuiltinVariant* asBuiltinVariant(const BuiltinSignature* signature) {
  return dynamic_cast<const BuiltinVariant*>(signature);
}

}  // namespace fnatlas
