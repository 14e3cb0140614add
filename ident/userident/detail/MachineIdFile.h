#pragma once

#include <string>

#include "qvfoundation_filesystem/basic_path.h"

namespace userident::detail {

/// `<per-user folder>/userident/usermachineid`. With `createFolder`, a missing `userident` folder is created;
/// the result is empty when that fails or when there is no per-user folder.
fl::filesystem::upath getMachineIdFilePath(bool createFolder);

/// The first line of the machine id file when it is a well-formed id (8-4-4-4-12 hexadecimal digits); otherwise a
/// new version-4 UUID, written to the file when possible and returned either way. The file is read with a small
/// bound, and a FIFO or device there is refused at once. A missing file is created only if no other process created
/// it first (the loser takes the winner's id), and an existing regular file without a well-formed id is replaced by
/// one process only (keeping its owner and mode), so processes starting at once agree on one id.
std::string readOrCreateMachineId();

}  // namespace userident::detail
