/*
 * Declares a string type with the equality and hash that unordered containers need of a key.
 */
#pragma once

#include <cstddef>
#include <functional>

// Reinterprets the literal's bytes in place; no encoding conversion happens.
#define USTR(text) reinterpret_cast<const fl::uchar*>(text)

namespace fl {

using uchar = unsigned char;

class ustring {
 public:
  ustring(const uchar* text);
  bool operator==(const ustring& other) const;
};

}  // namespace fl

template <>
struct std::hash<fl::ustring> {
  std::size_t operator()(const fl::ustring& text) const;
};

// Evaluates and discards the message, so control continues after it.
#define FL_DIAG_TERMINATE(message) static_cast<void>(message)
