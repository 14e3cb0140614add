#pragma once

#include <stdexcept>
#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::pkgtools {

/// A failure concerning a repository configuration; the thrower supplies the whole message.
class PKGTOOLS_EXPORT RepoConfigException : public std::runtime_error {
 public:
  /// An exception whose what() is `what`.
  explicit RepoConfigException(std::string what);
  ~RepoConfigException() override;
};

/// A failure of the repository-configuration file parser.
class PKGTOOLS_EXPORT RepoConfigFileParserException : public RepoConfigException {
 public:
  /// An exception whose what() is `what`.
  explicit RepoConfigFileParserException(std::string what);
  ~RepoConfigFileParserException() override;
};

}  // namespace install::pkgtools
