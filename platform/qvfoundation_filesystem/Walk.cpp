/*
 * Turns a failed walk step into an exception naming the path: permission_denied becomes
 * AccessDenied and every other code the base type, so catching FsysExceptionBase covers both.
 */
#include "qvfoundation_filesystem/detail/Walk.h"

#include "qvfoundation_filesystem/operations.h"
#include "support/EscapeControlCharacters.h"

namespace fl::filesystem::detail {

void failWalk(const std::u16string& path, const std::error_code& error) {
  std::string message = "directory walk failed for \"" +
                        support::escapeControlCharacters(fl::i18n::ustring_to_utf8(path)) + "\": " + error.message();
  if (error == std::errc::permission_denied) {
    throw AccessDenied(std::move(message));
  }
  throw FsysExceptionBase(std::move(message));
}

}  // namespace fl::filesystem::detail
