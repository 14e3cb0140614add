/*
 * Defines both exception destructors out of line, once for all users.
 */
#include "cppmicroservices/Exceptions.h"

namespace cppmicroservices {

ServiceException::~ServiceException() = default;
IllegalStateException::~IllegalStateException() = default;

}  // namespace cppmicroservices
