#include "qvopczippackage/ZipPhysicalPackage.h"

#include <limits.h>
#include <zip.h>

#include <algorithm>

#include "qvi18n/i18n.h"

namespace opc::zippackage {
namespace {

std::string errorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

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
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    throw Exception("\"" + path + "\" cannot be opened as a zip file: " + errorText(code));
  }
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
