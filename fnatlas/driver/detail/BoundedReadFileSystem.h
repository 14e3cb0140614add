#pragma once

#include <system_error>

#include <llvm/ADT/IntrusiveRefCntPtr.h>
#include <llvm/Support/VirtualFileSystem.h>

#include "support/BoundedFileRead.h"

namespace fnatlas::detail {

/// The error code that stands for a failed bounded read.
std::error_code readFailureCode(support::ReadFailure failure);

/// The real file system, with every file read through the bounded reader: a file that is not a regular one (a
/// FIFO, a device) or is larger than the bound fails to open instead of blocking or filling memory. For files
/// that LLVM reads on fnatlas's behalf, such as the response files of database commands.
llvm::IntrusiveRefCntPtr<llvm::vfs::FileSystem> makeBoundedReadFileSystem();

}  // namespace fnatlas::detail
