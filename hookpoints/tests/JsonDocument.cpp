#include "hookpoints/tests/JsonDocument.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace hookpoints::testing {

using namespace foundation::json;

Json::Value toDocument(const foundation::json::Value& value) {
  if (value.is<Null>()) return Json::Value(Json::nullValue);
  if (value.is<bool>()) return value.as<bool>();
  if (value.is<double>()) return value.as<double>();
  if (value.is<float>()) return value.as<float>();
  // The cast to JsonCpp's own 64-bit type selects the matching constructor, whatever type
  // std::int64_t is on the platform.
  if (value.is<std::int64_t>()) return Json::Int64(value.as<std::int64_t>());
  if (value.is<std::uint64_t>()) return Json::UInt64(value.as<std::uint64_t>());
  if (value.is<std::string>()) return value.as<std::string>();
  if (value.is<Object>()) return toDocument(value.as<Object>());
  if (value.is<Array>()) {
    // Starting from arrayValue makes an empty array come out as [] and not as null.
    Json::Value array(Json::arrayValue);
    for (const foundation::json::Value& element : value.as<Array>()) array.append(toDocument(element));
    return array;
  }
  // Reached when no type check matched; the marker text keeps such a value from passing for null.
  return "<undefined>";
}

Json::Value toDocument(const JsonObject& object) {
  // Likewise, an object without members stays {} instead of becoming null.
  Json::Value document(Json::objectValue);
  for (const auto& [key, member] : object) document[key] = toDocument(member);
  return document;
}

Json::Value parseDocument(const std::string& text) {
  Json::Value document;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  // A failed parse throws, so a mistyped expectation ends the test with the parser's message
  // instead of being compared half read.
  if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors)) {
    throw std::invalid_argument("bad expected document: " + errors);
  }
  return document;
}

}  // namespace hookpoints::testing
