#pragma once

#include <json/json.h>

#include <string>

#include "hookpoints/JsonObject.h"

namespace hookpoints::testing {

/// The JsonCpp form of a value, for comparing it with an expected document; an undefined value
/// becomes the string "<undefined>".
Json::Value toDocument(const foundation::json::Value& value);

/// The JsonCpp form of an object.
Json::Value toDocument(const JsonObject& object);

/// An expected document given as JSON text.
Json::Value parseDocument(const std::string& text);

}  // namespace hookpoints::testing
