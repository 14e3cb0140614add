/*
 * Implements exceptions that carry a message and, when given, the platform text at fault;
 * getPlatform returns a copy, empty after the constructor that takes only a message.
 */
#include "installer/pkgtools/PlatformException.h"

#include <utility>

namespace install::pkgtools {

PlatformException::PlatformException(std::string what) : std::runtime_error(what) {}

PlatformException::PlatformException(std::string what, std::string platformText)
    : std::runtime_error(what), m_platform(std::move(platformText)) {}

PlatformException::~PlatformException() = default;

std::optional<std::string> PlatformException::getPlatform() const { return m_platform; }

UnrecognizedPlatform::~UnrecognizedPlatform() = default;

}  // namespace install::pkgtools
