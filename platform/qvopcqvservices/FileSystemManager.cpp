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
#include "support/SafeFileWriter.h"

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

// Reads every byte of the part, so that a part whose content does not match its entry fails before anything is written.
void checkReadable(const model::Part& part) {
  const std::unique_ptr<InputStream> in = part.getInputStream();
  std::vector<std::uint8_t> buffer(64 * 1024);
  while (in->read(buffer.data(), buffer.size()) != 0) {
  }
}

// Writes the part as the file `path`, which is `name` inside `folder`. A symbolic link of that name is replaced,
// not followed, so nothing is written outside the destination.
void writePart(int folder, const std::string& name, const std::filesystem::path& path, const model::Part& part) {
  struct stat status{};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode) &&
      ::unlinkat(folder, name.c_str(), 0) != 0) {
    fail("cannot replace the symbolic link", name);
  }
  support::SafeFileWriter file(path);
  const std::unique_ptr<InputStream> in = part.getInputStream();
  std::vector<std::uint8_t> buffer(64 * 1024);
  while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
    file.write(buffer.data(), count);
  }
  if (!file.commit()) {
    throw Exception("cannot write \"" + path.string() + "\": " + file.error().message());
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
  std::vector<std::shared_ptr<model::Part>> parts;
  for (const std::shared_ptr<model::Part>& part : m_package.getParts()) {
    if (!part->isRelationshipPart()) {
      checkReadable(*part);
      parts.push_back(part);
    }
  }
  for (const std::shared_ptr<model::Part>& part : parts) {
    const std::vector<std::u16string> segments = part->getName().decodedSegments();
    Descriptor folder(::dup(rootFolder.get()));
    if (folder.get() < 0) {
      fail("cannot open the destination folder", root);
    }
    std::filesystem::path path = root;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      const std::string segment = fl::i18n::ustring_to_utf8(segments[i]);
      folder = openSubfolder(folder.get(), segment);
      path /= segment;
    }
    const std::string name = fl::i18n::ustring_to_utf8(segments.back());
    writePart(folder.get(), name, path / name, *part);
  }
}

}  // namespace opc::qvservices
