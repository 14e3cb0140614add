#pragma once

#include "qvfoundation_json/qvfoundation_json_export.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation::json {

class Value;

/// Marker of a value that holds nothing (not even null).
struct Undefined {
  bool operator==(const Undefined&) const = default;
};

/// Marker of the JSON null value.
struct Null {
  bool operator==(const Null&) const = default;
};

/// A JSON array: a sequence of values.
using Array = std::vector<Value>;

/// A JSON object: values ordered by their 8-bit key text.
using Object = std::map<std::string, Value>;

/// Name of each value kind, as used in conversion messages.
template <typename T>
struct traits;
template <>
struct traits<Undefined> {
  static constexpr std::string_view name = "undefined";
};
template <>
struct traits<Null> {
  static constexpr std::string_view name = "null";
};
template <>
struct traits<bool> {
  static constexpr std::string_view name = "bool";
};
template <>
struct traits<double> {
  static constexpr std::string_view name = "double";
};
template <>
struct traits<std::string> {
  static constexpr std::string_view name = "string";
};
template <>
struct traits<Array> {
  static constexpr std::string_view name = "array";
};
template <>
struct traits<Object> {
  static constexpr std::string_view name = "object";
};
template <>
struct traits<float> {
  static constexpr std::string_view name = "float";
};
template <>
struct traits<std::int64_t> {
  static constexpr std::string_view name = "int64";
};
template <>
struct traits<std::uint64_t> {
  static constexpr std::string_view name = "uint64";
};

/// One JSON value of exactly one kind: undefined, null, bool, double, string, array, object, float,
/// signed or unsigned 64-bit integer.
class QVFOUNDATION_JSON_EXPORT Value {
 public:
  /// The shared undefined value, returned by key lookups that find nothing.
  static const Value UNDEFINED;

  /// An undefined value.
  Value() = default;
  /// The null value.
  Value(std::nullptr_t) : data_(Null{}) {}
  /// The null value.
  Value(Null) : data_(Null{}) {}
  /// A boolean value.
  Value(bool b) : data_(b) {}
  /// A double value.
  Value(double d) : data_(d) {}
  /// A float value.
  Value(float f) : data_(f) {}
  /// A signed integer value, held as int64.
  template <std::signed_integral T>
  Value(T i) : data_(static_cast<std::int64_t>(i)) {}
  /// An unsigned integer value, held as uint64.
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>)
  Value(T u) : data_(static_cast<std::uint64_t>(u)) {}
  /// A string value (UTF-8 text).
  Value(std::string s) : data_(std::move(s)) {}
  /// A string value; keeps a C string from turning into a bool.
  Value(const char* s) : data_(std::string(s)) {}
  /// An array value.
  Value(Array a) : data_(std::move(a)) {}
  /// An object value.
  Value(Object o) : data_(std::move(o)) {}

  /// True when the value holds kind T.
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(data_);
  }

  /// The held T; throws std::runtime_error "invalid conversion: <held> to <T>" for another kind.
  template <typename T>
  const T& as() const {
    if (const T* held = std::get_if<T>(&data_)) return *held;
    throw conversionError(traits<T>::name);
  }

  /// The held T for modification; throws like the const overload.
  template <typename T>
  T& as() {
    if (T* held = std::get_if<T>(&data_)) return *held;
    throw conversionError(traits<T>::name);
  }

  /// Name of the held kind (traits<T>::name).
  std::string_view kindName() const;

  /// The member of an object, or UNDEFINED when it has none; throws for a value that is not an object.
  const Value& operator[](const std::string& key) const;

  /// Kind and contents are equal (numbers of different kinds are different values).
  bool operator==(const Value& other) const = default;

 private:
  std::runtime_error conversionError(std::string_view requested) const;

  std::variant<Undefined, Null, bool, double, std::string, Array, Object, float, std::int64_t, std::uint64_t> data_;
};

}  // namespace foundation::json
