/*
 * Defines both destructors; a handler for WebServiceClientCoreException also catches the derived
 * WSServiceException.
 */
#include "qvinstall_webserviceclientcore/WebServiceClientCoreException.h"

namespace install::webserviceclientcore {

WebServiceClientCoreException::~WebServiceClientCoreException() = default;
WSServiceException::~WSServiceException() = default;

}  // namespace install::webserviceclientcore
