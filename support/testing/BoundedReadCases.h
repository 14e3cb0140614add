#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace support::testing {

/// A reader under test: reads the file it is pointed at and says whether it handled it as it should (refused it
/// with its error, or took it as missing).
using ReadFunction = std::function<bool()>;

/// Puts, in turn, a FIFO without a writer, a symbolic link to /dev/zero and a (sparse) regular file of
/// `oversizedBytes` bytes at `file`, runs `read` on each in a child process with a time limit, and checks with gtest
/// that it returns in time, is not killed, and reports true. An `oversizedBytes` of 0 leaves the oversized file
/// out, for a reader without a bound (a copy). Call from inside a TEST.
void expectBoundedReads(const std::filesystem::path& file, std::uint64_t oversizedBytes, const ReadFunction& read);

}  // namespace support::testing
