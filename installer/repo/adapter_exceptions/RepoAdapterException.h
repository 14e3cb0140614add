#pragma once

#include <string>
#include <utility>

#include "qvinstall_cpputil/cpputil.h"

/// Failures of the repository adapters. The classes are complete in this header and exported, so
/// that a library that throws them and one that catches them by type need not link each other.
namespace install::repository_adapter {

#define REPOSITORY_ADAPTER_EXPORT __attribute__((visibility("default")))

/// Common base of the repository-adapter failures.
class REPOSITORY_ADAPTER_EXPORT RepoAdapterException : public install::cpputil::InstallerException {
 public:
  /// A failure with its error code (decimal text), primary and secondary message and location.
  RepoAdapterException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                       std::string location)
      : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                           std::move(location)) {}
};

/// The release of a custom repository's manifest is not the requested one.
class REPOSITORY_ADAPTER_EXPORT CustomRepoAdapterReleaseMisMatchException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
};

/// The release status of a custom repository's manifest is not the requested one.
class REPOSITORY_ADAPTER_EXPORT CustomRepoAdapterReleaseStatusMisMatchException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
};

/// The update level of a custom repository's manifest is not the requested one.
class REPOSITORY_ADAPTER_EXPORT CustomRepoAdapterUpdateLevelMisMatchException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
};

/// The custom repository refused the access token (HTTP 401).
class REPOSITORY_ADAPTER_EXPORT CustomRepoAdapterProductAuthErrorException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
};

/// The custom repository has no manifest at the requested URL (HTTP 404).
class REPOSITORY_ADAPTER_EXPORT CustomRepoAdapterProductURLNotFoundErrorException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
};

/// Any other failure to download a repository's manifest; not a `RepoAdapterException`.
class REPOSITORY_ADAPTER_EXPORT RepoAdapterProductInfoDownloadException : public install::cpputil::InstallerException {
 public:
  /// A failure with its error code (decimal text), primary and secondary message and location.
  RepoAdapterProductInfoDownloadException(std::string errorCode, std::string primaryErrorMessage,
                                          std::string secondaryErrorMessage, std::string location)
      : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                           std::move(location)) {}
};

#undef REPOSITORY_ADAPTER_EXPORT

}  // namespace install::repository_adapter
