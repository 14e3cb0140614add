#pragma once

#include <fstream>
#include <string>

#include "fnatlas/records/ReplacingFile.h"

namespace fnatlas::detail {

/// A file buffer that writes to a temporary file next to its path; commit() renames it into place, and a
/// buffer destroyed uncommitted leaves the path as it was.
class AtomicFileBuffer final : public std::filebuf {
public:
  /// Creates the temporary file; isOpen() tells whether that worked.
  explicit AtomicFileBuffer(std::string path);

  AtomicFileBuffer(const AtomicFileBuffer&) = delete;
  AtomicFileBuffer& operator=(const AtomicFileBuffer&) = delete;

  bool isOpen() const { return is_open(); }

  /// Closes the temporary file and renames it to the path; false when either fails.
  bool commit();

private:
  ReplacingFile file_;
};

} // namespace fnatlas::detail
