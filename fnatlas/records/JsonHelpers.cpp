/*
 * Writes single named fields into a JSON object for the record dumps. The optional overloads leave
 * out the key of an absent value, so a reader of the dump can tell unset from false, 0 or an empty
 * string.
 */
#include "fnatlas/records/JsonHelpers.h"

#include "fnatlas/records/detail/LocationText.h"

namespace fnatlas {

void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<bool>& value) {
  if (value) {
    json[name] = *value;
  }
}

void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<int>& value) {
  if (value) {
    json[name] = *value;
  }
}

void addOptionalToJson(Json::Value& json, const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    json[name] = *value;
  }
}

void addOptionalToJson(Json::Value& json, const std::string& name,
                       const std::optional<std::vector<std::string>>& value) {
  if (!value) {
    return;
  }
  // Starting from arrayValue keeps an empty list an array; a default Json::Value would come out as
  // null.
  Json::Value array(Json::arrayValue);
  for (const std::string& element : *value) {
    array.append(element);
  }
  json[name] = std::move(array);
}

void addBoolToJson(Json::Value& json, const std::string& name, bool value) { json[name] = value; }

void addLocationToJson(Json::Value& json, const std::string& name, const qv_libtooling::SourceLocation& location) {
  json[name] = detail::locationText(location);
}

}  // namespace fnatlas
