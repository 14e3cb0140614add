#pragma once

#include <string>

namespace install::file_manifest::detail {

/// The whole file as bytes; throws std::runtime_error "Cannot open file: <UTF-8 path>".
std::string readFileText(const std::u16string& path);

/// The path text of `<folder>/FileManifest.xml`; the separator is always added.
std::u16string manifestPathIn(const std::u16string& folder);

}  // namespace install::file_manifest::detail
