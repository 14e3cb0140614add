#include "qvopcqvservices/FileSystemManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "qvi18n/i18n.h"

namespace opc::qvservices {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& name) {
  throw Exception(what + " \"" + name + "\": " + std::strerror(errno));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
  }
  int get() const noexcept { return m_fd; }
  int release() noexcept { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// Opens (creating when missing) the folder `name` inside `parent` without following a symbolic link.
Descriptor openSubfolder(int parent, const std::string& name) {
  if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
    fail("cannot create the folder", name);
  }
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    fail("cannot enter the folder (it may be a file or a symbolic link)", name);
  }
  return Descriptor(fd);
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& name) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", name);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Writes the part into `name` inside `folder` through a temporary file renamed into place.
void writePart(int folder, const std::string& name, const model::Part& part) {
  std::string temporary;
  Descriptor file(-1);
  for (int attempt = 0; file.get() < 0; ++attempt) {
    temporary = ".qvextract-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    file = Descriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0 && (errno != EEXIST || attempt > 100)) {
      fail("cannot create a temporary file for", name);
    }
  }
  try {
    const std::unique_ptr<InputStream> in = part.getInputStream();
    std::vector<std::uint8_t> buffer(64 * 1024);
    while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
      writeAll(file.get(), buffer.data(), count, name);
    }
    if (::close(file.release()) != 0) {
      fail("cannot write", name);
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
      fail("cannot replace", name);
    }
  } catch (...) {
    ::unlinkat(folder, temporary.c_str(), 0);
    throw;
  }
}

}  // namespace

FileSystemManager::FileSystemManager(model::Package& package, const FileSystemOpsSelector&) : m_package(package) {}

void FileSystemManager::extractAll(const std::u16string& destination, int restoreMode, int transformMode,
                                   int replaceMode) {
  if (restoreMode != RESTORE_FOLDERS || transformMode != TRANSFORM_DECODE_NAMES || replaceMode != REPLACE_EXISTING) {
    throw Exception("extractAll: unsupported restore, transform or replace mode");
  }
  const std::string root = fl::i18n::ustring_to_utf8(destination);
  if (root.empty()) {
    throw Exception("extractAll: no destination folder");
  }
  std::error_code error;
  std::filesystem::create_directories(root, error);
  Descriptor rootFolder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (rootFolder.get() < 0) {
    fail("cannot open the destination folder", root);
  }
  for (const std::shared_ptr<model::Part>& part : m_package.getParts()) {
    if (part->isRelationshipPart()) {
      continue;
    }
    const std::vector<std::u16string> segments = part->getName().decodedSegments();
    Descriptor folder(::dup(rootFolder.get()));
    if (folder.get() < 0) {
      fail("cannot open the destination folder", root);
    }
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      folder = openSubfolder(folder.get(), fl::i18n::ustring_to_utf8(segments[i]));
    }
    writePart(folder.get(), fl::i18n::ustring_to_utf8(segments.back()), *part);
  }
}

}  // namespace opc::qvservices
