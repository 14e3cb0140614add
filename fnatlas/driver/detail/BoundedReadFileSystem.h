#pragma once

#include <llvm/ADT/IntrusiveRefCntPtr.h>
#include <llvm/Support/VirtualFileSystem.h>

namespace fnatlas::detail {

/// The real file system, with every file read through the bounded reader: a file that is not a regular one (a
/// FIFO, a device) or is larger than the bound fails to open instead of blocking or filling memory. For files
/// that LLVM reads on fnatlas's behalf, such as the response files of database commands.
llvm::IntrusiveRefCntPtr<llvm::vfs::FileSystem> makeBoundedReadFileSystem();

}  // namespace fnatlas::detail
