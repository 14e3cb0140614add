#include "qvopcqvservices/FileSystemManager.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "qvi18n/i18n.h"
#include "support/SafeFileWriter.h"
#include "support/TemporaryFolder.h"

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

// Opens the folder `name` inside `parent` without following a symbolic link.
Descriptor openSubfolder(int parent, const std::string& name) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    fail("cannot enter the folder (it may be a file or a symbolic link)", name);
  }
  return Descriptor(fd);
}

Descriptor createSubfolder(int parent, const std::string& name) {
  if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
    fail("cannot create the folder", name);
  }
  return openSubfolder(parent, name);
}

// Reads every byte of the part, so that a part whose content does not match its entry fails before anything is written.
void checkReadable(const model::Part& part) {
  const std::unique_ptr<InputStream> in = part.getInputStream();
  std::vector<std::uint8_t> buffer(64 * 1024);
  while (in->read(buffer.data(), buffer.size()) != 0) {
  }
}

void writePart(const std::filesystem::path& path, const model::Part& part) {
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

// The segments of the part's file path below the destination.
std::vector<std::string> fileSegments(const model::Part& part) {
  std::vector<std::string> segments;
  for (const std::u16string& segment : part.getName().decodedSegments()) {
    segments.push_back(fl::i18n::ustring_to_utf8(segment));
  }
  return segments;
}

// A private folder (mode 0700, so nobody else sees the files before they are complete) holding
// the folder "content" into which the parts are written; removed with what is left in it when it goes.
class StagingFolder {
 public:
  StagingFolder(const std::filesystem::path& parent, const std::string& destinationName) {
    std::error_code error;
    // The destination's name, shortened so that the folder's name stays within NAME_MAX, tells whose folder it is.
    m_path = support::createTemporaryFolder(parent, "." + destinationName.substr(0, 64) + ".extract-", error);
    if (m_path.empty()) {
      errno = error.value();
      fail("cannot create a temporary folder in", parent.string());
    }
    m_folder = Descriptor(::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (m_folder.get() < 0) {
      fail("cannot open the temporary folder", m_path.string());
    }
    // Made with the ordinary mode, so that it can become the destination as it is.
    m_content = createSubfolder(m_folder.get(), kContentName);
  }
  ~StagingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  static constexpr char kContentName[] = "content";
  int folder() const noexcept { return m_folder.get(); }
  int content() const noexcept { return m_content.get(); }
  std::filesystem::path contentPath() const { return m_path / kContentName; }

 private:
  std::filesystem::path m_path;
  Descriptor m_folder{-1};
  Descriptor m_content{-1};
};

// Moves written files from the staging content folder into an existing destination, one rename each, and can undo
// every move: a file that replaces another trades places with it (the old one goes to the staging folder), folders
// the destination lacks are created. Symbolic links in the destination are never followed; one where a file goes is
// replaced like a file.
class MergeIntoFolder {
 public:
  MergeIntoFolder(int destination, int staged) {
    m_folders.emplace("", FolderPair{Descriptor(::fcntl(destination, F_DUPFD_CLOEXEC, 0)),
                                     Descriptor(::fcntl(staged, F_DUPFD_CLOEXEC, 0))});
  }

  void moveFile(const std::vector<std::string>& segments) {
    std::string folderKey;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      folderKey = enterFolder(folderKey, segments[i]);
    }
    const FolderPair& pair = m_folders.at(folderKey);
    const std::string& name = segments.back();
    struct stat status{};
    if (::fstatat(pair.destination.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) fail("cannot examine", name);
      if (::renameat2(pair.staged.get(), name.c_str(), pair.destination.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        fail("cannot move the file into place", name);
      }
      m_steps.push_back({folderKey, name, Step::Moved});
      return;
    }
    if (S_ISDIR(status.st_mode)) {
      errno = EISDIR;
      fail("cannot replace", name);
    }
    // The new file keeps the permission bits of the file it replaces, as the safe writer gives them.
    if (S_ISREG(status.st_mode) && ::fchmodat(pair.staged.get(), name.c_str(), status.st_mode & 07777, 0) != 0) {
      fail("cannot set the permissions of", name);
    }
    if (::renameat2(pair.staged.get(), name.c_str(), pair.destination.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
      fail("cannot replace", name);
    }
    m_steps.push_back({folderKey, name, Step::Exchanged});
  }

  // Puts the destination back as it was, the last step first.
  void undo() noexcept {
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
      const FolderPair& pair = m_folders.at(step->folder);
      const char* name = step->name.c_str();
      switch (step->kind) {
        case Step::CreatedFolder:
          ::unlinkat(pair.destination.get(), name, AT_REMOVEDIR);
          break;
        case Step::Moved:
          ::renameat2(pair.destination.get(), name, pair.staged.get(), name, RENAME_NOREPLACE);
          break;
        case Step::Exchanged:
          ::renameat2(pair.staged.get(), name, pair.destination.get(), name, RENAME_EXCHANGE);
          break;
      }
    }
    m_steps.clear();
  }

 private:
  struct FolderPair {
    Descriptor destination;
    Descriptor staged;
  };
  struct Step {
    std::string folder;  // key of the folder the step changed
    std::string name;
    enum Kind { CreatedFolder, Moved, Exchanged } kind;
  };

  // The key of the folder `name` inside the folder of `parentKey`, created in the destination when missing.
  std::string enterFolder(const std::string& parentKey, const std::string& name) {
    std::string key = parentKey + "/" + name;
    if (m_folders.contains(key)) {
      return key;
    }
    const FolderPair& parent = m_folders.at(parentKey);
    if (::mkdirat(parent.destination.get(), name.c_str(), 0777) == 0) {
      m_steps.push_back({parentKey, name, Step::CreatedFolder});
    } else if (errno != EEXIST) {
      fail("cannot create the folder", name);
    }
    FolderPair pair{openSubfolder(parent.destination.get(), name), openSubfolder(parent.staged.get(), name)};
    m_folders.emplace(key, std::move(pair));
    return key;
  }

  std::map<std::string, FolderPair> m_folders;  // by the path below the destination, "" for the destination
  std::vector<Step> m_steps;
};

// The destination as given, without trailing slashes ("/" stays).
std::filesystem::path destinationPath(std::string root) {
  while (root.size() > 1 && root.back() == '/') {
    root.pop_back();
  }
  return root;
}

}  // namespace

FileSystemManager::FileSystemManager(model::Package& package, const FileSystemOpsSelector&) : m_package(package) {}

void FileSystemManager::extractAll(const std::u16string& destination, int restoreMode, int transformMode,
                                   int replaceMode) {
  if (restoreMode != RESTORE_FOLDERS || transformMode != TRANSFORM_DECODE_NAMES || replaceMode != REPLACE_EXISTING) {
    throw Exception("extractAll: unsupported restore, transform or replace mode");
  }
  const std::filesystem::path root = destinationPath(fl::i18n::ustring_to_utf8(destination));
  if (root.empty()) {
    throw Exception("extractAll: no destination folder");
  }
  std::vector<std::shared_ptr<model::Part>> parts;
  for (const std::shared_ptr<model::Part>& part : m_package.getParts()) {
    if (!part->isRelationshipPart()) {
      checkReadable(*part);
      parts.push_back(part);
    }
  }
  const std::filesystem::path parent = root.has_parent_path() ? root.parent_path() : ".";
  std::error_code error;
  std::filesystem::create_directories(parent, error);
  struct stat status{};
  const bool destinationExists = ::lstat(root.c_str(), &status) == 0;
  Descriptor rootFolder(destinationExists ? ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  if (destinationExists && rootFolder.get() < 0) {
    fail("cannot open the destination folder", root.string());
  }

  // Beside the destination, so that every file moves into place by a rename; inside it when it is a mount point.
  struct stat destinationStatus{};
  struct stat parentStatus{};
  const bool ownFileSystem = destinationExists && ::fstat(rootFolder.get(), &destinationStatus) == 0 &&
                             ::stat(parent.c_str(), &parentStatus) == 0 &&
                             destinationStatus.st_dev != parentStatus.st_dev;
  const StagingFolder staging(ownFileSystem ? root : parent, root.filename().string());
  for (const std::shared_ptr<model::Part>& part : parts) {
    const std::vector<std::string> segments = fileSegments(*part);
    Descriptor folder(::fcntl(staging.content(), F_DUPFD_CLOEXEC, 0));
    std::filesystem::path path = staging.contentPath();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      folder = createSubfolder(folder.get(), segments[i]);
      path /= segments[i];
    }
    writePart(path / segments.back(), *part);
  }

  if (!destinationExists) {
    if (::renameat2(staging.folder(), StagingFolder::kContentName, AT_FDCWD, root.c_str(), RENAME_NOREPLACE) != 0) {
      fail("cannot move the extracted files to", root.string());
    }
    return;
  }
  MergeIntoFolder merge(rootFolder.get(), staging.content());
  try {
    for (const std::shared_ptr<model::Part>& part : parts) {
      merge.moveFile(fileSegments(*part));
    }
  } catch (...) {
    merge.undo();
    throw;
  }
}

}  // namespace opc::qvservices
