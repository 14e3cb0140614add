#pragma once

#include <string>

#include "qvfoundation_filesystem/basic_path.h"

namespace userident::detail {

/// `<per-user folder>/userident/usermachineid`. With `createFolder`, a missing `userident` folder is created;
/// the result is empty when that fails or when there is no per-user folder.
fl::filesystem::upath getMachineIdFilePath(bool createFolder);

/// The first line of the machine id file when it is not empty; otherwise a new version-4 UUID, which is written
/// to the file (through a temporary file renamed into place) when possible and returned either way.
std::string readOrCreateMachineId();

}  // namespace userident::detail
