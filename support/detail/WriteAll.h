#pragma once

#include <string_view>

namespace support::detail {

/// Writes every byte to the descriptor, retrying interrupted and short writes; 0, or the errno of the failed write.
int writeAll(int fd, std::string_view bytes);

}  // namespace support::detail
