/*
 * Defines the destructors of both adapter exceptions here, while their constructors are inherited
 * from RepoAdapterException.
 */
#include "qvinstall_repository_adapter/RepoAdapterServiceException.h"

namespace install::repository_adapter {

RepoAdapterWebServiceException::~RepoAdapterWebServiceException() = default;
RepoAdapterQFNDownloadException::~RepoAdapterQFNDownloadException() = default;

}  // namespace install::repository_adapter
