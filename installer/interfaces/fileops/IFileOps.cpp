/*
 * Defines the engine interface's destructor out of line, anchoring its vtable in this library.
 */
#include "installer/interfaces/fileops/IFileOps.h"

namespace install::file_ops {

IFileOps::~IFileOps() = default;

}  // namespace install::file_ops
