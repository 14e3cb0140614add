#pragma once

#include <fstream>
#include <string>

namespace fnatlas::detail {

/// A file buffer that writes to a temporary file next to its path and renames it into place when destroyed,
/// so the file is either complete or absent.
class AtomicFileBuffer final : public std::filebuf {
public:
  /// Creates the temporary file; isOpen() tells whether that worked.
  explicit AtomicFileBuffer(std::string path);
  /// Closes the temporary file and renames it to the path; a failure is reported on standard error.
  ~AtomicFileBuffer() override;

  AtomicFileBuffer(const AtomicFileBuffer&) = delete;
  AtomicFileBuffer& operator=(const AtomicFileBuffer&) = delete;

  bool isOpen() const { return is_open(); }

private:
  std::string path_;
  std::string temporaryPath_;
};

} // namespace fnatlas::detail
