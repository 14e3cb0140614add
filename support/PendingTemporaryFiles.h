#pragma once

#include <string>

namespace support {

/// Removes every temporary file that a SafeFileWriter of this process still holds open, so that a process that
/// ends through _Exit leaves none behind. Call it right before _Exit; the writers must not be used afterwards.
/// A forked child leaves the temporary files of its parent's writers alone.
void removePendingTemporaryFiles() noexcept;

namespace detail {
void registerTemporaryFile(const std::string& path);
void unregisterTemporaryFile(const std::string& path) noexcept;
}  // namespace detail

}  // namespace support
