#pragma once

#include <string>

namespace support::detail {

/// Twelve random characters from [a-z0-9], for temporary names that other processes cannot predict.
std::string randomNameSuffix();

}  // namespace support::detail
