/*
 * Records the working folder at load time and rewrites names so that they still work from there
 * after the process has changed folder.
 */
#include "qv_libtooling/detail/LaunchFolder.h"

#include <filesystem>
#include <system_error>

#include <llvm/Support/Path.h>

namespace qv_libtooling::detail {
namespace {

std::string currentFolder() {
  // The error code form reports failure without a filesystem exception, which nothing could catch
  // during static initialisation.
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string() : folder;
}

// Initialised when the library is loaded, before main runs.
const std::string kLaunchFolder = currentFolder();

}  // namespace

const std::string& launchFolder() { return kLaunchFolder; }

std::string nameFromLaunchFolder(const std::string& base, const std::string& name) {
  if (llvm::sys::path::is_absolute(name) || base.empty()) {
    return name;
  }
  const std::string& launch = launchFolder();
  if (base == launch) {
    return name;
  }
  // The closing slash stops "/work-old" from counting as a folder below "/work".
  const std::string launchPrefix = launch.ends_with('/') ? launch : launch + "/";
  const std::string folder = base.ends_with('/') ? base : base + "/";
  if (!launch.empty() && folder.starts_with(launchPrefix)) {
    return folder.substr(launchPrefix.size()) + name;
  }
  return folder + name;
}

}  // namespace qv_libtooling::detail
