#pragma once

#include <string>
#include <vector>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::pkgtools {

/// Breaks `text` into lines of about `width` bytes by turning chosen `breakChar` bytes into line feeds.
/// A text that is empty or not 7-bit ASCII, and any text when `width` is negative, is returned unchanged.
PKGTOOLS_EXPORT std::string stringWrap(int width, std::string text, char breakChar);

/// Cuts 7-bit ASCII `text` into lines of at most `width` bytes at white space, dropping one white-space byte at each
/// break; a word longer than `width` is cut at `width` bytes. Throws std::logic_error("Non-ascii string.") for a
/// byte of 128 or more and std::invalid_argument for a `width` below 1.
PKGTOOLS_EXPORT std::vector<std::string> wordWrap(const int& width, const std::string& text);

/// Shortens `text` to `maxLength` bytes ending in "..." when it is longer; with `maxLength` below 3 the result is
/// the first `maxLength` dots of the ellipsis. Bytes are counted, so a multi-byte UTF-8 character may be cut.
PKGTOOLS_EXPORT std::string formatErrorMessageInputParameter(std::string text, unsigned long maxLength);

}  // namespace install::pkgtools
