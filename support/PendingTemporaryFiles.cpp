#include "support/PendingTemporaryFiles.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace support {
namespace {

// Each path with the process that created it: a child forked while a write is pending (a death test, a launcher)
// must not remove its parent's temporary file when it ends.
struct Registry {
  std::mutex mutex;
  std::map<std::string, pid_t> paths;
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
  const pid_t self = ::getpid();
  for (const auto& [path, owner] : r.paths) {
    if (owner == self) {
      ::unlink(path.c_str());
    }
  }
  r.paths.clear();
}

namespace detail {

void registerTemporaryFile(const std::string& path) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.paths.insert_or_assign(path, ::getpid());
}

void unregisterTemporaryFile(const std::string& path) noexcept {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.paths.erase(path);
}

}  // namespace detail
}  // namespace support
