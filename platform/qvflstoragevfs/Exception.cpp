/*
 * Composes the message in the base-class initialiser, which runs before those of the members, so
 * `location` is read before it is moved from.
 */
#include "qvflstoragevfs/Exception.h"

#include <string>

#include "qvi18n/i18n.h"

namespace foundation::storage::vfs {

Exception::Exception(int errorCode, AbsoluteIRI location)
    : std::runtime_error("Virtual file system error " + std::to_string(errorCode) + " at " +
                         fl::i18n::to_string(location.toString())),
      m_errorCode(errorCode),
      m_location(std::move(location)) {}

Exception::~Exception() = default;

}  // namespace foundation::storage::vfs
