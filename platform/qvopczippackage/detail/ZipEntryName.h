#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace opc::zippackage::detail {

/// The UTF-8 text of an entry name as the directory stores it. A name flagged as UTF-8 (general purpose bit 11) is
/// taken as it is and must be UTF-8; any other name is taken as it is when it is printable ASCII or UTF-8, else read
/// as code page 437, the zip format's original character set. Nullopt for a flagged name that is not UTF-8 and for a
/// name holding a NUL byte.
std::optional<std::string> entryNameAsUtf8(std::string_view stored, bool flaggedUtf8);

}  // namespace opc::zippackage::detail
