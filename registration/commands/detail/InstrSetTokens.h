#pragma once

#include <string>

namespace registration::commands::detail {

/// `entry` with every "$IS_ROOT_DIR" replaced by the weakly canonical form of `instrSetRoot`, then
/// every "$IS_FILE_SEP" replaced by "/"; throws `std::filesystem::filesystem_error` when the canonical
/// form cannot be made.
std::string expandInstrSetTokens(const std::string& entry, const std::u16string& instrSetRoot);

}  // namespace registration::commands::detail
