/*
 * Works out the per-user folder, tries to create it and returns its path as UTF-16 text. An empty
 * string handed up by the helpers means that no folder can be named, and the lookup then ends
 * before anything is created.
 */
#include "qvfoundation_paths/CalderWynPath.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qvi18n/i18n.h"

namespace foundation::paths {
namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fixed size.
  std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into the local buffer; the returned string copies it in time.
  return found->pw_dir;
}

std::string userFolder() {
  if (const char* overridden = std::getenv(kUserFolderVariable); overridden != nullptr && *overridden != '\0') {
    return overridden;
  }
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.CalderWyn";
}

// Best effort: a folder that cannot be created shows up when the caller writes below it.
void createPrivateFolder(const std::string& folder) {
  std::error_code error;
  // True only when a folder was newly made, so an existing folder keeps its mode.
  if (std::filesystem::create_directories(folder, error) && !error) {
    chmod(folder.c_str(), S_IRWXU);
  }
}

}  // namespace

fl::filesystem::upath getCalderWynPath(LocationHint) {
  const std::string folder = userFolder();
  if (folder.empty()) {
    return {};
  }
  createPrivateFolder(folder);
  return fl::filesystem::upath(fl::i18n::to_ustring(folder));
}

}  // namespace foundation::paths
