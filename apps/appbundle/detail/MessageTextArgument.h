#pragma once

#include <string>

namespace kvapp_builtins::kvapp_builtins::detail {

/// The text argument of a message identifier: the text, or an empty one for a null pointer.
inline std::string textArgument(const char* text) { return text != nullptr ? text : ""; }
inline std::u16string textArgument(const char16_t* text) { return text != nullptr ? text : u""; }

}  // namespace kvapp_builtins::kvapp_builtins::detail
