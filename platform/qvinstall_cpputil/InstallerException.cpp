/*
 * Builds the what() text of the installer's base exception and stores its parts separately, so
 * handlers can show the text or use single fields.
 */
#include "qvinstall_cpputil/cpputil.h"

namespace install::cpputil {
namespace {

// "Cannot unpack" with "disk full" gives "Cannot unpack: disk full"; without a secondary message
// no colon is added.
std::string describe(const std::string& primary, const std::string& secondary) {
  return secondary.empty() ? primary : primary + ": " + secondary;
}

}  // namespace

InstallerException::InstallerException(std::string message)
    : std::runtime_error(message), m_primaryErrorMessage(std::move(message)) {}

// The base is initialised before the members, so the text is composed before the moves empty the
// parameters.
InstallerException::InstallerException(std::string errorCode, std::string primaryErrorMessage,
                                       std::string secondaryErrorMessage, std::string location)
    : std::runtime_error(describe(primaryErrorMessage, secondaryErrorMessage)),
      m_errorCode(std::move(errorCode)),
      m_primaryErrorMessage(std::move(primaryErrorMessage)),
      m_secondaryErrorMessage(std::move(secondaryErrorMessage)),
      m_location(std::move(location)) {}

}  // namespace install::cpputil
