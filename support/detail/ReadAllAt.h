#pragma once

#include <sys/types.h>

#include <cstddef>

namespace support::detail {

/// Reads up to `size` bytes at `offset`, retrying interrupted and short reads: how many were read (fewer only at the
/// end of the file), or -1 with errno set.
ssize_t readAllAt(int fd, void* buffer, std::size_t size, off_t offset);

}  // namespace support::detail
