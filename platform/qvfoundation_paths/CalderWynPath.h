#pragma once

#include "qvfoundation_paths/qvfoundation_paths_export.h"

#include "qvfoundation_filesystem/basic_path.h"

/// The product's per-user folders.
namespace foundation::paths {

/// Which of the product's folders is asked for.
enum class LocationHint : int {
  /// The folder private to the user that holds the product's per-user files.
  USER_FOLDER = 0,
};

/// Name of the environment variable that, when set and not empty, replaces the per-user folder.
inline constexpr const char* kUserFolderVariable = "KORVEN_USER_FOLDER";

/// The per-user folder: `KORVEN_USER_FOLDER` when set and not empty, else `$HOME/.CalderWyn` (the home folder
/// from the password database when `HOME` is unset). A missing folder is created, readable by the user only;
/// when it cannot be created the path is still returned. Empty when no folder can be named at all.
QVFOUNDATION_PATHS_EXPORT fl::filesystem::upath getCalderWynPath(LocationHint hint);

}  // namespace foundation::paths
