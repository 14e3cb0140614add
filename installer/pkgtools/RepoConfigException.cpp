/*
 * Implements message-only exceptions for repository configuration; the parser's type derives from
 * the general one, so a handler for RepoConfigException catches both.
 */
#include "installer/pkgtools/RepoConfigException.h"

#include <utility>

namespace install::pkgtools {

RepoConfigException::RepoConfigException(std::string what) : std::runtime_error(what) {}

RepoConfigException::~RepoConfigException() = default;

RepoConfigFileParserException::RepoConfigFileParserException(std::string what) : RepoConfigException(std::move(what)) {}

RepoConfigFileParserException::~RepoConfigFileParserException() = default;

}  // namespace install::pkgtools
