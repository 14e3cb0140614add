#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"

#include <stdexcept>

#include "qvflstoragevfs/AbsoluteIRI.h"

namespace foundation::storage::vfs {

/// Error numbers of the virtual file system that have a name; other numbers can occur.
enum ErrorCode : int {
  INVALID_LOCATION = 1,
  PERMISSION_DENIED = 2,
  RESOURCE_NOT_FOUND = 4,
  READ_ONLY_PROVIDER = 5,
  FILE_TOO_LARGE = 6,
  RESOURCE_IN_USE = 7,
  NO_SPACE_LEFT = 8,
  IO_ERROR = 9,
  UNKNOWN_ERROR = 12,
};

/// A failure of the virtual file system: an error number and the identifier at which it happened.
class QVFLSTORAGEVFS_EXPORT Exception : public std::runtime_error {
 public:
  /// The error `errorCode` at `location`; `what()` names both.
  Exception(int errorCode, AbsoluteIRI location);
  ~Exception() override;

  /// The error number.
  int getErrorCode() const noexcept { return m_errorCode; }
  /// The identifier at which the error happened.
  AbsoluteIRI getLocation() const { return m_location; }

 private:
  int m_errorCode;
  AbsoluteIRI m_location;
};

}  // namespace foundation::storage::vfs
