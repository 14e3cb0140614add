#include "support/PendingTemporaryFiles.h"

#include <unistd.h>

#include <mutex>
#include <set>

namespace support {
namespace {

struct Registry {
  std::mutex mutex;
  std::set<std::string> paths;
};

// Never destroyed: writers may still unregister while static destructors run.
Registry& registry() {
  static auto* instance = new Registry;
  return *instance;
}

}  // namespace

void removePendingTemporaryFiles() noexcept {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  for (const std::string& path : r.paths) {
    ::unlink(path.c_str());
  }
  r.paths.clear();
}

namespace detail {

void registerTemporaryFile(const std::string& path) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.paths.insert(path);
}

void unregisterTemporaryFile(const std::string& path) noexcept {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.paths.erase(path);
}

}  // namespace detail
}  // namespace support
