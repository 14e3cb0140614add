/*
 * Resolves a path in place, reporting filesystem failures through an error code so that the joined
 * path remains as fallback.
 */
#include "fnatlas/driver/ResolvePath.h"

#include <filesystem>
#include <system_error>

namespace fnatlas {

void resolvePath(std::string& path, const std::string& base) {
  namespace fs = std::filesystem;
  if (path.empty() || fs::path(path).has_root_directory()) {
    return;
  }
  std::error_code error;
  fs::path resolved = base.empty() ? fs::current_path(error) : fs::path(base);
  resolved /= path;
  // With base "/a", a missing "../b" stays "/a/../b".
  if (fs::exists(resolved, error)) {
    fs::path canonical = fs::canonical(resolved, error);
    if (!error) {
      resolved = std::move(canonical);
    }
  }
  path = resolved.string();
}

}  // namespace fnatlas
