#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// Sets `json[name]` to the boolean when the optional holds one; sets nothing otherwise.
void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<bool>& value);
/// Sets `json[name]` to the integer when the optional holds one; sets nothing otherwise.
void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<int>& value);
/// Sets `json[name]` to the string when the optional holds one; sets nothing otherwise.
void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<std::string>& value);
/// Sets `json[name]` to an array of the strings in order (empty array for an empty list) when the optional
/// holds a list; sets nothing otherwise.
void addOptionalToJson(Json::Value& json, const std::string& name,
                       const std::optional<std::vector<std::string>>& value);

/// Sets `json[name]` to the boolean.
void addBoolToJson(Json::Value& json, const std::string& name, bool value);

/// Sets `json[name]` to the location's printed text.
void addLocationToJson(Json::Value& json, const std::string& name, const qv_libtooling::SourceLocation& location);

}  // namespace fnatlas
