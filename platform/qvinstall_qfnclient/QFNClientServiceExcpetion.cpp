/*
 * Defines the destructor out of line, so the exception's virtual table belongs to this library.
 */
#include "qvinstall_qfnclient/QFNClientServiceExcpetion.h"

namespace install::qfnclient {

QFNClientServiceExcpetion::~QFNClientServiceExcpetion() = default;

}  // namespace install::qfnclient
