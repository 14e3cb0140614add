#pragma once

#include <string>
#include <string_view>

namespace support {

/// `text` with each control character (below 0x20, and 0x7f) shown as a C escape (`\r`, `\n`, `\t`, `\x1b`, ...), for
/// paths and lines read from files that go into messages: a message never carries a raw carriage return or escape
/// sequence to the terminal.
std::string escapeControlCharacters(std::string_view text);

}  // namespace support
