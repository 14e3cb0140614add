#pragma once

#include <string>

namespace registration::commands::detail {

/// The installation-log text of virtual-file-system error `errorCode` at `location`: the "KORVEN:virtualfilesystem"
/// catalog message of the code, or a fixed text for a code without one.
std::u16string vfsErrorText(int errorCode, const std::u16string& location);

}  // namespace registration::commands::detail
