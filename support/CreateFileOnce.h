#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace support {

/// What createFileOnce did.
enum class CreateOnceResult {
  Created,        ///< the file did not exist and now holds the bytes
  AlreadyExists,  ///< another writer was first; its file is left as it is
  Failed,         ///< nothing was created; see the error
};

/// Creates `target` with `bytes` only if no file of that name exists, atomically: the bytes are written and synced
/// in a temporary file in the same folder, which is then linked into place (link fails rather than replace), so
/// concurrent creators agree on one winner and nobody ever sees a partial file.
CreateOnceResult createFileOnce(const std::filesystem::path& target, std::string_view bytes, std::error_code& error);

}  // namespace support
