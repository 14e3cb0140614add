#include "file_manifest/detail/FileText.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "file_manifest/FileManifest.h"
#include "qvi18n/i18n.h"

namespace install::file_manifest::detail {

std::string readFileText(const std::u16string& path) {
  const std::string nativePath = fl::i18n::ustring_to_utf8(path);
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot open file: " + nativePath);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw std::runtime_error("Cannot read file: " + nativePath);
  }
  return text;
}

std::u16string manifestPathIn(const std::u16string& folder) { return folder + u"/" + kFileManifestFileName; }

}  // namespace install::file_manifest::detail
