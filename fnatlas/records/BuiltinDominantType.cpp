/*
 * Holds what is known about one dominant class of a builtin: it collects the variants, builds the
 * guid, merges two records of the same type, checks that there is exactly one default
 * implementation and writes the JSON. Several methods depend on the order of the variants set,
 * with generated defaults first, then other legacy variants, then the rest, because they look only
 * at its beginning. In experimental mode addVariant keeps a generated default beside a lone
 * non-legacy variant, and merge tidies up such defaults after joining two sets.
 */
#include "fnatlas/records/BuiltinDominantType.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/replace.hpp>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/JsonHelpers.h"

namespace fnatlas {

namespace {

const char* const kBuiltinTag = "qvBuiltinFunction";

// Keeps `first`'s value unless it is empty; false when both hold different values.
template <class T>
bool mergeOptional(std::optional<T>& first, const std::optional<T>& second) {
  if (!first) {
    first = second;
    return true;
  }
  // An unset second value never conflicts. For example, 2 with unset keeps 2, while 2 with 3
  // returns false and leaves first at 2.
  return !second || *first == *second;
}

// NotProvided gives way to any other scope; only two different provided scopes conflict.
bool mergeScope(std::optional<PackageScope>& first, const std::optional<PackageScope>& second) {
  if (first && second && (*first == PackageScope::NotProvided || *second == PackageScope::NotProvided)) {
    if (*first == PackageScope::NotProvided) {
      first = second;
    }
    return true;
  }
  // Reached when a side is unset or both scopes are provided. An unset first takes over second
  // even if that is NotProvided, and Public against Private is a conflict.
  return mergeOptional(first, second);
}

// Gives the first variant in set order, or no location when there are none, so error reports also
// work for an empty type.
std::optional<qv_libtooling::SourceLocation> firstVariantLocation(const std::set<BuiltinVariant>& variants) {
  if (variants.empty()) {
    return std::nullopt;
  }
  return variants.begin()->location;
}

}  // namespace

// The guid reads dominantClass before typeName moves it away. Members are initialised in the order
// of their declaration, so guid must stay declared before typeName in the class. The location is
// used only for the guid and is not stored as the type's own.
BuiltinDominantType::BuiltinDominantType(const std::string& moduleName, const qv_libtooling::SourceLocation& location,
                                         const std::string& builtinName, std::string dominantClass)
    : guid(makeGuid(moduleName, location, builtinName, dominantClass)), typeName(std::move(dominantClass)) {}

// Joins the parts with semicolons, so builtin fn with class double in module demo starts with
// "fn;double;demo;" followed by the location. Backslashes become slashes, so both spellings of a
// path give the same text, and newlines and quotes are removed.
std::string BuiltinDominantType::makeGuid(const std::string& moduleName, const qv_libtooling::SourceLocation& location,
                                          const std::string& builtinName, const std::string& dominantClass) {
  std::ostringstream text;
  text << builtinName << ';' << dominantClass << ';' << moduleName << ';' << location;
  std::string guid = text.str();
  boost::algorithm::replace_all(guid, "\\", "/");
  boost::algorithm::erase_all(guid, "\n");
  boost::algorithm::erase_all(guid, "\"");
  return guid;
}

// Moves only forward to the greater location, so the result does not depend on the order of the
// calls.
void BuiltinDominantType::updateLocation(const qv_libtooling::SourceLocation& given) {
  if (location < given) {
    location = given;
  }
}

void BuiltinDominantType::addVariant(BuiltinVariant variant) {
  variants.insert(std::move(variant));
  if (!isExperimentalEnabled()) {
    return;
  }
  // A single non-legacy variant has no default beside it, so one is generated. Without
  // experimental mode this never happens, and checkDefaultImplementation would report the missing
  // default instead.
  if (variants.size() == 1 && !variants.begin()->isLegacyBuiltin) {
    addDefaultDefaultImplementation();
  } else if (variants.begin()->isDefaultDefault) {
    // A further variant removes the generated default: {generated, A} plus B becomes {A, B}.
    // Erasing the first element is enough because the generated one sorts to the front.
    variants.erase(variants.begin());
  }
}

void BuiltinDominantType::addDefaultDefaultImplementation() {
  BuiltinVariant variant(qv_libtooling::SourceLocation(
      qv_libtooling::SourceLocation::fixFilename("builtin/fnatlas/errorReportDefaultImpl.hpp"), 31));
  variant.isDefaultDefault = true;
  // Marked as legacy so that checkDefaultImplementation counts it as the type's default.
  variant.setIsLegacyBuiltin(true);
  variant.setFcnImpl("&::CalderWyn::builtin::fnatlas::errorReportDefaultImpl<Self>");
  variant.setArgs({"int", "matrix::unique_kqarray_ptr[]", "int", "kqArray const* const*"});
  variant.setMayCallKORVEN(false);
  variant.hasImplementationHeader = true;
  // All properties are set before this point because elements of a std::set cannot be changed once
  // inserted.
  variants.insert(std::move(variant));
}

// Splits the set into three neighbouring ranges, generated defaults, legacy variants and others,
// and decides by their sizes. This works only while the set keeps that order.
void BuiltinDominantType::removeDefaultDefaultImplementations() {
  auto defaultDefaultsEnd = variants.begin();
  while (defaultDefaultsEnd != variants.end() && defaultDefaultsEnd->isDefaultDefault) {
    ++defaultDefaultsEnd;
  }
  auto legacyEnd = defaultDefaultsEnd;
  while (legacyEnd != variants.end() && legacyEnd->isLegacyBuiltin) {
    ++legacyEnd;
  }
  const auto leading = std::distance(variants.begin(), defaultDefaultsEnd);
  const auto legacy = std::distance(defaultDefaultsEnd, legacyEnd);
  const auto others = std::distance(legacyEnd, variants.end());
  // One generated default beside one single other implementation is the state addVariant builds.
  if (leading == 1 && legacy == 0 && others == 1) {
    return;
  }
  // For example, {generated, A} merged with {generated, B} loses the generated entry and leaves
  // {A, B}. With a legacy variant present it goes too, leaving that one as the only default. An
  // empty range erases nothing.
  variants.erase(variants.begin(), defaultDefaultsEnd);
}

void BuiltinDominantType::addDoxygenTags(const std::vector<SimpleDoxygenTag>& tags) {
  doxygenTags.insert(tags.begin(), tags.end());
}

void BuiltinDominantType::checkDefaultImplementation(std::string_view builtinName) const {
  std::vector<const BuiltinVariant*> defaults;
  for (const BuiltinVariant& variant : variants) {
    if (!variant.isLegacyBuiltin) {
      // Legacy variants come first in the set, so the first other one ends the search.
      break;
    }
    defaults.push_back(&variant);
  }
  if (defaults.size() == 1) {
    return;
  }
  std::ostringstream message;
  message << "Builtin function '" << builtinName << "'";
  if (defaults.empty()) {
    message << " doesn't have a default implementation ";
    if (!typeName.empty()) {
      message << "for dominant class " << typeName << '\n';
    }
    // reportError must not return here: the code below takes the front of defaults, which is empty
    // in this case.
    reportError(MISSING_DEFAULT_IMPLEMENTATION, kBuiltinTag, message.str(), firstVariantLocation(variants));
  }
  // Sorted by location so that the list in the message, and the location reported with it, follow
  // the source rather than the order of the set.
  std::sort(defaults.begin(), defaults.end(),
            [](const BuiltinVariant* a, const BuiltinVariant* b) { return a->location < b->location; });
  message << " has more than one default implementation";
  if (!typeName.empty()) {
    message << " for dominant class " << typeName;
  }
  message << " in the following locations:\n";
  for (const BuiltinVariant* variant : defaults) {
    message << variant->location.file << '(' << variant->location.line << ")\n";
  }
  reportError(DUPLICATE_DEFAULT_IMPLEMENTATION, kBuiltinTag, message.str(), defaults.front()->location);
}

// Works on its own copy of first and returns it, leaving second unchanged. Where both hold an
// equivalent variant, the one from first is kept, since inserting into a set does not replace
// elements.
BuiltinDominantType BuiltinDominantType::merge(BuiltinDominantType first, const BuiltinDominantType& second) {
  for (const BuiltinVariant& variant : first.variants) {
    const auto equivalent = second.variants.find(variant);
    // Equivalent variants at the same location are one registration met twice and pass silently.
    // Different locations only cause a warning, and the merge goes on.
    if (equivalent != second.variants.end() && variant.location != equivalent->location) {
      std::cerr << "Warning: duplicate function registrations\n"
                << "     at: " << variant.location << '\n'
                << "    and: " << equivalent->location << '\n'
                << std::endl;
    }
  }
  // The smaller of two non-empty guids wins, so merging in either order gives the same guid.
  if (first.guid.empty() || (!second.guid.empty() && second.guid < first.guid)) {
    first.guid = second.guid;
  }
  if (first.typeName.empty()) {
    first.typeName = second.typeName;
  }
  first.isb2pkgfcn = first.isb2pkgfcn || second.isb2pkgfcn;
  first.variants.insert(second.variants.begin(), second.variants.end());
  // Has to follow the union above, because whether a generated default may stay depends on the
  // variants of both sides.
  first.removeDefaultDefaultImplementations();
  first.doxygenTags.insert(second.doxygenTags.begin(), second.doxygenTags.end());
  first.requiredCapabilities.insert(second.requiredCapabilities.begin(), second.requiredCapabilities.end());

  // Each step merges its field into first and stops the chain on a conflict, so only the first
  // conflict is named. If both nargin and nargout differ, the message says nargin.
  const char* conflict = nullptr;
  if (!mergeOptional(first.nargin, second.nargin)) {
    conflict = "nargin";
  } else if (!mergeOptional(first.nargout, second.nargout)) {
    conflict = "nargout";
  } else if (!mergeOptional(first.complex, second.complex)) {
    conflict = "complex";
  } else if (!mergeOptional(first.full, second.full)) {
    conflict = "full";
  } else if (!mergeOptional(first.inheritable, second.inheritable)) {
    conflict = "inheritable";
  } else if (!mergeOptional(first.shape, second.shape)) {
    conflict = "shape";
  } else if (!mergeOptional(first.multiQVZSuitable, second.multiQVZSuitable)) {
    conflict = "multiQVZSuitable";
  } else if (!mergeScope(first.visibilityInPackage, second.visibilityInPackage)) {
    conflict = "visibilityInPackage";
  } else if (!mergeOptional(first.featureControl, second.featureControl)) {
    conflict = "featureControl";
  } else if (!mergeOptional(first.signatureMatching, second.signatureMatching)) {
    conflict = "signatureMatching";
  }
  if (conflict != nullptr) {
    std::ostringstream message;
    message << "Conflicting values of default implementation: " << conflict << '\n';
    for (const BuiltinVariant& variant : first.variants) {
      message << '\n' << variant.location;
    }
    reportError(DUPLICATE_DEFAULT_IMPLEMENTATION, kBuiltinTag, message.str(), firstVariantLocation(first.variants));
  }
  first.updateLocation(second.location);
  return first;
}

Json::Value BuiltinDominantType::toJson() const {
  Json::Value json(Json::objectValue);
  Json::Value signatures(Json::arrayValue);
  for (const BuiltinVariant& variant : variants) {
    signatures.append(variant.toJson());
  }
  json["signatures"] = std::move(signatures);
  json["type"] = typeName;
  addBoolToJson(json, "isb2pkgfcn", isb2pkgfcn);
  json["guid"] = guid;
  addOptionalToJson(json, "inheritable", inheritable);
  addOptionalToJson(json, "nargin", nargin);
  addOptionalToJson(json, "nargout", nargout);
  addOptionalToJson(json, "multiQVZSuitable", multiQVZSuitable);
  addOptionalToJson(json, "featureControl", featureControl);
  // NotProvided is left out just like an unset visibility, so a reader of the JSON cannot tell the
  // two apart.
  if (visibilityInPackage && *visibilityInPackage != PackageScope::NotProvided) {
    json["visibilityInPackage"] = toString(*visibilityInPackage);
  }
  if (isExperimentalEnabled()) {
    Json::Value debug(Json::objectValue);
    Json::Value capabilities(Json::arrayValue);
    for (const std::string& capability : requiredCapabilities) {
      capabilities.append(capability);
    }
    debug["_requiredCapabilities_"] = std::move(capabilities);
    if (signatureMatching) {
      std::ostringstream name;
      // Dereferenced on purpose within the check: the overload for optionals would print RELAXED
      // for an unset value, whereas here the member is simply absent.
      name << *signatureMatching;
      debug["_signatureMatching_"] = name.str();
    }
    json["-- debug data --"] = std::move(debug);
  }
  return json;
}

// Writes the fully qualified C++ enumerator. The switch has no default label, and a value outside
// the enumerators reaches the throw after it.
std::ostream& operator<<(std::ostream& out, BuiltinDominantType::SignatureMatching value) {
  switch (value) {
    case BuiltinDominantType::SignatureMatching::STRICT:
      return out << "CalderWyn::builtin::types::SignatureTolerance::STRICT_VARIANT_SIGNATURE";
    case BuiltinDominantType::SignatureMatching::RELAXED:
      return out << "CalderWyn::builtin::types::SignatureTolerance::RELAXED_VARIANT_SIGNATURE";
  }
  throw std::logic_error("unknown SignatureMatching value");
}

// An unset value is written as RELAXED, which makes that the default matching wherever the
// optional itself is streamed.
std::ostream& operator<<(std::ostream& out, const std::optional<BuiltinDominantType::SignatureMatching>& value) {
  return out << value.value_or(BuiltinDominantType::SignatureMatching::RELAXED);
}

}  // namespace fnatlas
