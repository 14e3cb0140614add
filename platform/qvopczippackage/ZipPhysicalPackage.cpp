#include "qvopczippackage/ZipPhysicalPackage.h"

#include <limits.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "qvi18n/i18n.h"
#include "support/RandomAccessFile.h"

namespace opc::zippackage {
namespace {

// A libzip error report, freed with it.
struct ZipError {
  ZipError() { zip_error_init(&error); }
  ~ZipError() { zip_error_fini(&error); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  std::string text() { return zip_error_strerror(&error); }
  zip_error_t error;
};

// The zip file as libzip reads it, through support's reader. libzip reads the end of the file first, then each
// entry's local header in small reads: reads up to kBlockBytes are served from one block read ahead, so a small
// archive costs one read and a large one a read per header, as a buffered stream would.
class ZipFileSource {
 public:
  explicit ZipFileSource(const std::string& path) : m_file(path) {}

  bool opened() const { return m_file.ok(); }
  std::string openFailure() const { return m_file.error().message(); }

  static zip_int64_t call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<ZipFileSource*>(self)->handle(data, length, command);
  }

 private:
  // Enough for the end of the file that libzip reads first (the end record and the largest comment).
  static constexpr std::size_t kBlockBytes = 128 * 1024;
  static constexpr std::size_t kReadAheadBytes = 4 * 1024;

  zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_OPEN:
        m_position = 0;
        return 0;
      case ZIP_SOURCE_READ:
        return read(static_cast<std::uint8_t*>(data), length);
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error.error);
        if (stat == nullptr) {
          return -1;
        }
        zip_stat_init(stat);
        stat->size = m_file.size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error.error, data, length);
      case ZIP_SOURCE_FREE:
        delete this;
        return 0;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t position =
            zip_source_seek_compute_offset(m_position, m_file.size(), data, length, &m_error.error);
        if (position < 0) {
          return -1;
        }
        m_position = static_cast<std::uint64_t>(position);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_position);
      case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;  // an empty file is not an archive
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_ACCEPT_EMPTY, ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&m_error.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  zip_int64_t read(std::uint8_t* buffer, zip_uint64_t length) {
    const std::uint64_t left = m_file.size() - std::min(m_position, m_file.size());
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(length, left));
    if (size == 0) {
      return 0;
    }
    if (m_position < m_blockStart || m_position + size > m_blockStart + m_block.size()) {
      if (size > kBlockBytes) {
        const zip_int64_t count = readFromFile(buffer, size);
        m_position += count > 0 ? static_cast<std::uint64_t>(count) : 0;
        return count;
      }
      m_block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::max(size, kReadAheadBytes), left)));
      m_blockStart = m_position;
      const zip_int64_t count = readFromFile(m_block.data(), m_block.size());
      m_block.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
      if (count < 0) {
        return -1;
      }
    }
    const std::size_t count = std::min<std::uint64_t>(size, m_blockStart + m_block.size() - m_position);
    std::memcpy(buffer, m_block.data() + (m_position - m_blockStart), count);
    m_position += count;
    return static_cast<zip_int64_t>(count);
  }

  // Reads at the current position, which stays where it is.
  zip_int64_t readFromFile(std::uint8_t* buffer, std::size_t size) {
    const std::optional<std::size_t> count = m_file.readAt(m_position, buffer, size);
    if (!count) {
      zip_error_set(&m_error.error, ZIP_ER_READ, m_file.error().value());
      return -1;
    }
    return static_cast<zip_int64_t>(*count);
  }

  support::RandomAccessFile m_file;
  std::uint64_t m_position = 0;
  std::vector<std::uint8_t> m_block;
  std::uint64_t m_blockStart = 0;
  ZipError m_error;
};

class ZipItemStream : public InputStream {
 public:
  ZipItemStream(std::shared_ptr<zip> archive, zip_file_t* file, std::string name, std::uint64_t declaredSize)
      : m_archive(std::move(archive)), m_file(file), m_name(std::move(name)), m_remaining(declaredSize) {}
  ~ZipItemStream() override { zip_fclose(m_file); }
  ZipItemStream(const ZipItemStream&) = delete;
  ZipItemStream& operator=(const ZipItemStream&) = delete;

  std::size_t read(std::uint8_t* buffer, std::size_t size) override {
    if (size == 0) {
      return 0;
    }
    // Asking for one byte more than declared detects an item that inflates beyond its size.
    const std::uint64_t ask = std::min<std::uint64_t>(size, m_remaining + 1);
    const zip_int64_t count = zip_fread(m_file, buffer, ask);
    if (count < 0) {
      throw Exception("zip item \"" + m_name + "\" cannot be read: " + zip_file_strerror(m_file));
    }
    if (count == 0 && m_remaining > 0) {
      throw Exception("zip item \"" + m_name + "\" holds less data than its declared size");
    }
    if (static_cast<std::uint64_t>(count) > m_remaining) {
      throw Exception("zip item \"" + m_name + "\" holds more data than its declared size");
    }
    m_remaining -= static_cast<std::uint64_t>(count);
    return static_cast<std::size_t>(count);
  }

 private:
  std::shared_ptr<zip> m_archive;
  zip_file_t* m_file;
  std::string m_name;
  std::uint64_t m_remaining;
};

zip_stat_t statItem(zip_t* archive, zip_uint64_t index, const std::string& name) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
    throw Exception("zip item \"" + name + "\" has no readable size");
  }
  return stat;
}

// What the items declared so far inflate to and take compressed.
struct DeclaredTotals {
  std::uint64_t inflated = 0;
  std::uint64_t compressed = 0;
};

// Refuses an item whose declared size, alone or with the items before it, is beyond the limits.
void checkDeclaredSize(const zip_stat_t& stat, const std::string& name, const InflateLimits& limits,
                       DeclaredTotals& totals) {
  const std::string size = std::to_string(stat.size);
  if (stat.size > limits.maxItemBytes) {
    throw Exception("zip item \"" + name + "\" inflates to " + size + " bytes, more than the limit of " +
                    std::to_string(limits.maxItemBytes));
  }
  if (limits.maxRatio != 0 && stat.size > limits.ratioFreeBytes && stat.size / limits.maxRatio > stat.comp_size) {
    throw Exception("zip item \"" + name + "\" inflates to " + size + " bytes from " + std::to_string(stat.comp_size) +
                    ", more than " + std::to_string(limits.maxRatio) + " times its compressed size");
  }
  totals.inflated += stat.size;
  totals.compressed += stat.comp_size;
  if (totals.inflated > limits.maxTotalBytes) {
    throw Exception("the zip items inflate to more than the limit of " + std::to_string(limits.maxTotalBytes) +
                    " bytes in all");
  }
}

// Refuses items that stay below the ratio check one by one but inflate too far together.
void checkTotalRatio(const DeclaredTotals& totals, const InflateLimits& limits) {
  if (limits.maxRatio != 0 && totals.inflated > limits.ratioFreeBytes &&
      totals.inflated / limits.maxRatio > totals.compressed) {
    throw Exception("the zip items inflate to more than " + std::to_string(limits.maxRatio) +
                    " times their compressed size in all: " + std::to_string(totals.inflated) + " bytes from " +
                    std::to_string(totals.compressed));
  }
}

// Refuses names that cannot all become files: a segment or a whole name longer than the file system takes, or an
// item whose name is the folder of another item ("a/b" and "a/b/c"). Folder entries ("a/") are not items.
void checkNamesFitAFileSystem(const std::string& path, const std::map<std::string, std::uint64_t>& indexByName) {
  for (const auto& [name, index] : indexByName) {
    for (std::size_t start = 0; start <= name.size();) {
      const std::size_t slash = std::min(name.find('/', start), name.size());
      if (slash - start > NAME_MAX) {
        throw Exception("\"" + path + "\": an entry name has a segment longer than " + std::to_string(NAME_MAX) +
                        " bytes");
      }
      start = slash + 1;
    }
    if (name.size() > PATH_MAX) {
      throw Exception("\"" + path + "\": an entry name is longer than " + std::to_string(PATH_MAX) + " bytes");
    }
    if (name.empty() || name.back() == '/') {
      continue;
    }
    const auto next = indexByName.lower_bound(name + '/');
    if (next != indexByName.end() && next->first.starts_with(name + '/')) {
      throw Exception("\"" + path + "\": the entry \"" + name + "\" is also the folder of \"" + next->first + "\"");
    }
  }
}

// The archive at `path`, read through support's reader, its local headers checked against its directory.
zip_t* openArchive(const std::string& path) {
  const auto refused = [&](const std::string& reason) {
    return Exception("\"" + path + "\" cannot be opened as a zip file: " + reason);
  };
  auto file = std::make_unique<ZipFileSource>(path);
  if (!file->opened()) {
    throw refused(file->openFailure());
  }
  ZipError error;
  zip_source_t* source = zip_source_function_create(&ZipFileSource::call, file.get(), &error.error);
  if (source == nullptr) {
    throw refused(error.text());
  }
  static_cast<void>(file.release());  // the source frees it from here on
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.error);
  if (archive == nullptr) {
    zip_source_free(source);
    throw refused(error.text());
  }
  return archive;
}

}  // namespace

ZipPhysicalPackage::ZipPhysicalPackage(const std::u16string& path, bool readOnly, InflateLimits limits)
    : m_path(path), m_limits(limits) {
  if (!readOnly) {
    throw Exception("zip packages can only be opened for reading");
  }
}

void ZipPhysicalPackage::open(interfaces::OpenMode mode) {
  if (mode != interfaces::OPEN_READ) {
    throw Exception("zip packages can only be opened for reading");
  }
  if (m_archive) {
    throw Exception("the zip package is already open");
  }
  const std::string path = fl::i18n::ustring_to_utf8(m_path);
  zip_t* archive = openArchive(path);
  std::shared_ptr<zip> holder(archive, zip_discard);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::vector<std::string> names;
  std::map<std::string, std::uint64_t> indexByName;
  DeclaredTotals totals;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (name == nullptr) {
      throw Exception("\"" + path + "\": entry " + std::to_string(i) + " has no readable name");
    }
    if (!indexByName.emplace(name, static_cast<std::uint64_t>(i)).second) {
      throw Exception("\"" + path + "\": the entry name \"" + name + "\" occurs twice");
    }
    checkDeclaredSize(statItem(archive, static_cast<zip_uint64_t>(i), name), name, m_limits, totals);
    names.emplace_back(name);
  }
  checkTotalRatio(totals, m_limits);
  checkNamesFitAFileSystem(path, indexByName);
  m_archive = std::move(holder);
  m_names = std::move(names);
  m_indexByName = std::move(indexByName);
}

void ZipPhysicalPackage::close() {
  m_archive.reset();
  m_names.clear();
  m_indexByName.clear();
}

std::vector<std::string> ZipPhysicalPackage::itemNames() const { return m_names; }

std::unique_ptr<InputStream> ZipPhysicalPackage::openItem(const std::string& name) {
  if (!m_archive) {
    throw Exception("the zip package is not open");
  }
  const auto found = m_indexByName.find(name);
  if (found == m_indexByName.end()) {
    throw Exception("the zip package has no item \"" + name + "\"");
  }
  const zip_stat_t stat = statItem(m_archive.get(), found->second, name);
  zip_file_t* file = zip_fopen_index(m_archive.get(), found->second, 0);
  if (file == nullptr) {
    throw Exception("zip item \"" + name + "\" cannot be opened: " + zip_strerror(m_archive.get()));
  }
  return std::make_unique<ZipItemStream>(m_archive, file, name, stat.size);
}

}  // namespace opc::zippackage
