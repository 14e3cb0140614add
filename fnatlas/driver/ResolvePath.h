#pragma once

#include <string>

namespace fnatlas {

/// Makes a relative path absolute against `base` (the current directory when `base` is empty) and canonical
/// when it names an existing entry; empty and absolute paths are left alone.
void resolvePath(std::string& path, const std::string& base);

}  // namespace fnatlas
