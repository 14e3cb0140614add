#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::pkgtools {

/// A release text that cannot be used, with the text at fault when one was given.
class PKGTOOLS_EXPORT ReleaseException : public std::runtime_error {
 public:
  /// An exception whose what() is `what`, without a release text.
  explicit ReleaseException(std::string what);
  /// An exception whose what() is `what`, about `releaseText`.
  ReleaseException(std::string what, std::string releaseText);
  ~ReleaseException() override;

  /// The release text at fault, if one was given.
  std::optional<std::string> getRelease() const;

 private:
  std::optional<std::string> m_release;
};

/// A text that is not a release ("Invalid KORVEN Release").
class PKGTOOLS_EXPORT InvalidRelease : public ReleaseException {
 public:
  using ReleaseException::ReleaseException;
  ~InvalidRelease() override;
};

/// A release older than the package manager supports ("No candidate found for given KORVEN release").
class PKGTOOLS_EXPORT UnsupportedRelease : public ReleaseException {
 public:
  using ReleaseException::ReleaseException;
  ~UnsupportedRelease() override;
};

}  // namespace install::pkgtools
