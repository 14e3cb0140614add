#pragma once

#include "installer/repo/adapter_exceptions/RepoAdapterException.h"

namespace install::repository_adapter {

/// The product web service called by the repository adapter failed.
class __attribute__((visibility("default"))) RepoAdapterWebServiceException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
  ~RepoAdapterWebServiceException() override;
};

/// A download from the product file network failed.
class __attribute__((visibility("default"))) RepoAdapterQFNDownloadException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
  ~RepoAdapterQFNDownloadException() override;
};

}  // namespace install::repository_adapter
