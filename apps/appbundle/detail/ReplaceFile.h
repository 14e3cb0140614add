#pragma once

#include <cstddef>
#include <string>

namespace CalderWyn::addons::apps::detail {

/// Writes `size` bytes into the file at `path` through a temporary file in the same folder that is
/// renamed into place; returns false, leaving any earlier file untouched, when that fails.
bool replaceFileContent(const std::string& path, const void* data, std::size_t size);

}  // namespace CalderWyn::addons::apps::detail
