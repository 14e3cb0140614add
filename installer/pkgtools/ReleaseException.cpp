/*
 * Implements exceptions that carry a message and, when given, the release text at fault; the two
 * derived types add no state and differ only in what a handler can catch.
 */
#include "installer/pkgtools/ReleaseException.h"

#include <utility>

namespace install::pkgtools {

ReleaseException::ReleaseException(std::string what) : std::runtime_error(what) {}

ReleaseException::ReleaseException(std::string what, std::string releaseText)
    : std::runtime_error(what), m_release(std::move(releaseText)) {}

ReleaseException::~ReleaseException() = default;

std::optional<std::string> ReleaseException::getRelease() const { return m_release; }

InvalidRelease::~InvalidRelease() = default;

UnsupportedRelease::~UnsupportedRelease() = default;

}  // namespace install::pkgtools
