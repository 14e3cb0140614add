/*
 * Holds the parts of `Value` that need no template: kind names, key lookup and the conversion
 * error.
 */
#include "qvfoundation_json/Value.h"

namespace foundation::json {

const Value Value::UNDEFINED;

std::string_view Value::kindName() const {
  return std::visit([](const auto& held) { return traits<std::decay_t<decltype(held)>>::name; }, data_);
}

const Value& Value::operator[](const std::string& key) const {
  const Object& object = as<Object>();
  // Uses `find` because the map's own `operator[]` would insert missing keys and cannot work on a
  // const object.
  auto found = object.find(key);
  return found == object.end() ? UNDEFINED : found->second;
}

std::runtime_error Value::conversionError(std::string_view requested) const {
  return std::runtime_error("invalid conversion: " + std::string(kindName()) + " to " + std::string(requested));
}

}  // namespace foundation::json
