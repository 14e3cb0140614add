#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::pkgtools {

/// A platform text that cannot be used, with the text at fault when one was given.
class PKGTOOLS_EXPORT PlatformException : public std::runtime_error {
 public:
  /// An exception whose what() is `what`, without a platform text.
  explicit PlatformException(std::string what);
  /// An exception whose what() is `what`, about `platformText`.
  PlatformException(std::string what, std::string platformText);
  ~PlatformException() override;

  /// The platform text at fault, if one was given.
  std::optional<std::string> getPlatform() const;

 private:
  std::optional<std::string> m_platform;
};

/// A text that is none of the platform codes ("Unrecognized Platform").
class PKGTOOLS_EXPORT UnrecognizedPlatform : public PlatformException {
 public:
  using PlatformException::PlatformException;
  ~UnrecognizedPlatform() override;
};

}  // namespace install::pkgtools
