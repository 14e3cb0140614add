/*
 * Opens a stream buffer on the replacing file's temporary path and closes it before the rename.
 */
#include "fnatlas/driver/detail/AtomicFileBuffer.h"

namespace fnatlas::detail {

AtomicFileBuffer::AtomicFileBuffer(std::string path) : file_(std::move(path)) {
  if (file_.created()) {
    open(file_.temporaryPath(), std::ios::out | std::ios::trunc | std::ios::binary);
  }
}

bool AtomicFileBuffer::commit() {
  // Closing flushes the last buffered bytes; if that fails, the rename is skipped.
  const bool closed = close() != nullptr;
  return closed && file_.commit();
}

} // namespace fnatlas::detail
