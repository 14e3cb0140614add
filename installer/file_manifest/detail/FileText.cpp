/*
 * Loads a manifest under a size bound and builds its path; each kind of read failure becomes a
 * std::runtime_error that names the file.
 */
#include "installer/file_manifest/detail/FileText.h"

#include <stdexcept>

#include "installer/file_manifest/FileManifest.h"
#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"

namespace install::file_manifest::detail {

std::string readFileText(const std::u16string& path) {
  const std::string nativePath = fl::i18n::ustring_to_utf8(path);
  support::BoundedRead read = support::readFileBounded(nativePath, kMaxFileManifestBytes);
  switch (read.failure) {
    case support::ReadFailure::None:
      // content is a member, so without std::move the return would copy the whole text.
      return std::move(read.content);
    case support::ReadFailure::CannotOpen:
    case support::ReadFailure::IsFolder:
      throw std::runtime_error("Cannot open file: " + nativePath);
    case support::ReadFailure::NotRegularFile:
      throw std::runtime_error("Not a regular file: " + nativePath);
    case support::ReadFailure::TooLarge:
      throw std::runtime_error("File is larger than " + std::to_string(kMaxFileManifestBytes) +
                               " bytes: " + nativePath);
    case support::ReadFailure::ReadError:
      // Leaves the switch for the general throw below, which also catches a failure value that has
      // no case.
      break;
  }
  throw std::runtime_error("Cannot read file: " + nativePath);
}

// A folder "a" gives "a/FileManifest.xml", and "a/" gives a double slash.
std::u16string manifestPathIn(const std::u16string& folder) { return folder + u"/" + kFileManifestFileName; }

}  // namespace install::file_manifest::detail
