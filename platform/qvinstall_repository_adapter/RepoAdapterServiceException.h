#pragma once

#include "qvinstall_repository_adapter/qvinstall_repository_adapter_export.h"

#include "installer/repo/adapter_exceptions/RepoAdapterException.h"

namespace install::repository_adapter {

/// The product web service called by the repository adapter failed.
class QVINSTALL_REPOSITORY_ADAPTER_EXPORT RepoAdapterWebServiceException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
  ~RepoAdapterWebServiceException() override;
};

/// A download from the product file network failed.
class QVINSTALL_REPOSITORY_ADAPTER_EXPORT RepoAdapterQFNDownloadException : public RepoAdapterException {
 public:
  using RepoAdapterException::RepoAdapterException;
  ~RepoAdapterQFNDownloadException() override;
};

}  // namespace install::repository_adapter
