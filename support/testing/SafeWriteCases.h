#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace support::testing {

/// A writer under test: writes `content` as the whole of `target` and says whether it reported success.
using WriteFunction = std::function<bool(const std::filesystem::path& target, const std::string& content)>;

/// For a writer that formats what it is given (a document, a record): the bytes it writes for `content`.
using WrittenBytesFunction = std::function<std::string(const std::string& content)>;

/// Runs `write` against every kind of target a writer meets (missing, a 0600 file, a symbolic link, a dangling link,
/// /dev/null, a folder, a read-only folder, a full file system, a file-size limit) and checks with gtest that each
/// succeeds or fails as it should, keeps the old content and mode on failure, leaves links and devices in place and
/// leaves no temporary file. Cases this machine cannot set up (a read-only folder as root, a tmpfs without root) are
/// reported and left out. A successful write must leave `writtenBytes(content)`, by default `content` itself.
/// Call from inside a TEST.
void expectSafeWrites(const WriteFunction& write, const WrittenBytesFunction& writtenBytes = {});

}  // namespace support::testing
