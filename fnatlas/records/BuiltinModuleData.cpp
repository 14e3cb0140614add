/*
 * Holds the settings of a whole module, checks them for contradictions and dumps them as JSON.
 * Setters fill a record while tags are read, and merge joins two such records field by field. An
 * unset field takes the other side's value, and for the functions, texts and multi-QVZ flag two
 * different set values are reported as an error. Identity of functions and extensions rests
 * largely on source location, so meeting one declaration twice is accepted.
 */
#include "fnatlas/records/BuiltinModuleData.h"

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/detail/LocationText.h"

namespace fnatlas {

namespace {

// Equality is derived from the ordering alone: two locations are the same when neither sorts
// before the other.
bool sameLocation(const qv_libtooling::SourceLocation& a, const qv_libtooling::SourceLocation& b) {
  return !(a < b) && !(b < a);
}

void setFunction(std::optional<FuncData>& stored, const char* tag, std::string forwardDeclaration,
                 std::string qualifiedName, qv_libtooling::SourceLocation location) {
  // Only the location decides. A repeat from the same place passes and replaces the stored texts,
  // even if they differ.
  if (stored && !sameLocation(stored->location, location)) {
    reportError(DUPLICATED_TAG, tag, "duplicate tags found at " + detail::locationText(stored->location), location);
  }
  stored = FuncData{std::move(forwardDeclaration), std::move(qualifiedName), std::move(location)};
}

void mergeOptionalFunction(std::optional<FuncData>& first, const std::optional<FuncData>& second,
                           const std::string& subject) {
  if (!first) {
    // Also covers both sides being unset, which leaves the result unset.
    first = second;
  } else if (second && !(*first == *second)) {
    reportError(DUPLICATED_TAG, subject,
                "Conflicting " + subject + " declared.\npreviously declared: " + first->qualifiedName + " at " +
                    detail::locationText(first->location) + "\ncurrently declared: " + second->qualifiedName + " at " +
                    detail::locationText(second->location) + "\n",
                second->location);
  }
}

// A set but empty text counts as a value, so "" against "a" is a conflict while unset against "a"
// gives "a".
void mergeOptionalText(std::optional<std::string>& first, const std::optional<std::string>& second,
                       const std::string& subject) {
  if (!first) {
    first = second;
  } else if (second && *first != *second) {
    reportError(DUPLICATED_TAG, subject,
                "Conflicting " + subject + " provided.\npreviously declared: " + *first +
                    "\ncurrently declared: " + *second + "\n");
  }
}

// Three states matter: unset with false gives false, and only true against false is reported. The
// report has no location because the flag carries none.
void mergeOptionalFlag(std::optional<bool>& first, const std::optional<bool>& second) {
  if (!first) {
    first = second;
  } else if (second && *first != *second) {
    reportError(DUPLICATED_TAG, "MultiQVZLibrary properties",
                std::string("Conflicting MultiQVZLibrary properties provided.\npreviously declared: ") +
                    (*first ? "1" : "0") + "\ncurrently declared: " + (*second ? "1" : "0") + "\n");
  }
}

}  // namespace

bool operator==(const FuncData& a, const FuncData& b) {
  return a.forwardDeclaration == b.forwardDeclaration && a.qualifiedName == b.qualifiedName &&
         sameLocation(a.location, b.location);
}

void BuiltinModuleData::setInitialize(std::string forwardDeclaration, std::string qualifiedName,
                                      qv_libtooling::SourceLocation location) {
  setFunction(initialize, "qvModuleInitialize", std::move(forwardDeclaration), std::move(qualifiedName),
              std::move(location));
}

void BuiltinModuleData::setTerminate(std::string forwardDeclaration, std::string qualifiedName,
                                     qv_libtooling::SourceLocation location) {
  setFunction(terminate, "qvModuleTerminate", std::move(forwardDeclaration), std::move(qualifiedName),
              std::move(location));
}

bool BuiltinModuleData::isInitPerYORB() const {
  // An explicit mode outranks the recorded macro: PerQVZ gives false even when
  // initPerYORBByDefault is true. Only Auto leaves the switch and reaches the flag.
  switch (initMode) {
    case ModuleInitMode::PerYORB:
      return true;
    case ModuleInitMode::PerQVZ:
      return false;
    case ModuleInitMode::Auto:
      break;
  }
  return initPerYORBByDefault;
}

void BuiltinModuleData::addExtension(const std::string& name, const BuiltinExtension& extension) {
  const auto stored = extensions.find(name);
  if (stored == extensions.end()) {
    extensions.emplace(name, extension);
    return;
  }
  // Only the function's location is compared; precedence, target and canBeMethod of a repeat are
  // neither checked nor taken over.
  if (!sameLocation(stored->second.function.location, extension.function.location)) {
    reportError(DUPLICATED_TAG, "qvDispatcherExtension",
                "duplicate extension definitions: " + name + "\n  found at " +
                    detail::locationText(stored->second.function.location),
                extension.function.location);
  }
}

BuiltinModuleData BuiltinModuleData::merge(BuiltinModuleData first, BuiltinModuleData second) {
  mergeOptionalFunction(first.initialize, second.initialize, "module initialization functions");
  mergeOptionalFunction(first.terminate, second.terminate, "module termination functions");
  mergeOptionalText(first.callRcFile, second.callRcFile, "module rc functions");
  mergeOptionalText(first.packageName, second.packageName, "packageNames");
  mergeOptionalFlag(first.multiQVZLibrary, second.multiQVZLibrary);
  // An empty map can take over the other one whole, as no name can clash; otherwise each entry
  // goes through addExtension for the duplicate check.
  if (first.extensions.empty()) {
    first.extensions = std::move(second.extensions);
  } else {
    for (const auto& [name, extension] : second.extensions) {
      first.addExtension(name, extension);
    }
  }
  // Once either side has recorded a registration macro, the merged module keeps that fact.
  first.initPerYORBByDefault = first.initPerYORBByDefault || second.initPerYORBByDefault;
  // Auto counts as not chosen, so Auto with PerYORB gives PerYORB; a mode other than Auto in
  // `first` stays.
  if (first.initMode == ModuleInitMode::Auto) {
    first.initMode = second.initMode;
  }
  return first;
}

Json::Value BuiltinModuleData::toJson(const Options& options) const {
  Json::Value json(Json::objectValue);
  json["dispatcher_schema_version"] = Json::UInt(options.dispatcherSchemaVersion);
  // Created as an array, so a module without extensions dumps an empty list and not null.
  Json::Value array(Json::arrayValue);
  for (const auto& [name, extension] : extensions) {
    Json::Value entry(Json::objectValue);
    // Empty texts are left out of the entry, whereas canBeMethod is written in every case.
    if (!name.empty()) {
      entry["extension"] = name;
    }
    if (!extension.target.empty()) {
      entry["target"] = extension.target;
    }
    if (!extension.precedence.empty()) {
      entry["precedence"] = extension.precedence;
    }
    entry["canBeMethod"] = extension.canBeMethod;
    array.append(std::move(entry));
  }
  json["extensions"] = std::move(array);
  // Present even when unset, then as an empty text; the optional fields after it are left out when
  // unset.
  json["call_rc_file"] = callRcFile.value_or(std::string());
  if (packageName) {
    json["package_name"] = *packageName;
  }
  if (initialize) {
    json["initialize"] = initialize->qualifiedName;
  }
  if (terminate) {
    json["terminate"] = terminate->qualifiedName;
  }
  if (multiQVZLibrary) {
    json["multiQVZLibrary"] = *multiQVZLibrary;
  }
  return json;
}

void parseModuleInitMode(BuiltinModuleData& moduleData, const std::string& value,
                         const qv_libtooling::SourceLocation& location) {
  // Built once, on the first call. Keys are compared exactly, so "auto" is not found.
  static const std::map<std::string, ModuleInitMode> kModes = {
      {"Auto", ModuleInitMode::Auto}, {"PerQVZ", ModuleInitMode::PerQVZ}, {"PerYORB", ModuleInitMode::PerYORB}};
  const auto found = kModes.find(value);
  if (found == kModes.end()) {
    // The report has to stop the run, because `found` is the end iterator here and is dereferenced
    // below.
    reportError(WRONG_TAG_USAGE, "qvModuleInitialize",
                "Invalid tag value. Expected: Auto / PerYORB / PerQVZ (case-sensitive)", location);
  }
  moduleData.initMode = found->second;
}

}  // namespace fnatlas
