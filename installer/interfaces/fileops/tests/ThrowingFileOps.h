#pragma once

#include <memory>

#include "installer/interfaces/fileops/IFileOps.h"

namespace install::file_ops::testing {

/// An engine in its own shared library, as an outside engine would be, whose every operation fails: an empty
/// descriptor list with FileOpsInvalidArgException, otherwise with the operation's exception (download, copy,
/// extract: the step's own; downloadAndExtract: interrupted; copyAndExtract: unknown) whose secondary message is
/// the first descriptor's package name.
__attribute__((visibility("default"))) std::unique_ptr<IFileOps> makeThrowingFileOps();

}  // namespace install::file_ops::testing
