/*
 * Serves the items of a zip file for reading. Opening reads the archive's directory and checks
 * every entry's name and declared size before any member is set, so a failed open leaves the
 * package closed. Those size limits rest on what the archive claims; ZipItemStream then holds each
 * item to its claim while it is read. Format errors from the zip helpers are rethrown as Exception
 * with the path or item name added.
 */
#include "qvopczippackage/ZipPhysicalPackage.h"

#include <limits.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "qvi18n/i18n.h"
#include "qvopczippackage/detail/ZipArchiveFile.h"
#include "qvopczippackage/detail/ZipDirectory.h"
#include "qvopczippackage/detail/ZipEntryName.h"
#include "qvopczippackage/detail/ZipFormatError.h"
#include "qvopczippackage/detail/ZipItemReader.h"

namespace opc::zippackage {
namespace {

using detail::ZipEntry;

// Callers should read until 0 comes back: one that stops at exactly the declared size never makes
// the read that would reveal surplus data.
class ZipItemStream : public InputStream {
 public:
  ZipItemStream(std::shared_ptr<detail::ZipArchiveFile> file, const ZipEntry& entry, std::string name)
      : m_reader(std::move(file), entry), m_name(std::move(name)), m_remaining(entry.uncompressedSize) {}

  std::size_t read(std::uint8_t* buffer, std::size_t size) override {
    // Returning early keeps an empty request from looking like the end of the item, which below
    // would be reported as missing data.
    if (size == 0) {
      return 0;
    }
    // Asking for one byte more than declared detects an item that inflates beyond its size.
    const std::uint64_t ask = std::min<std::uint64_t>(size, m_remaining + 1);
    std::size_t count = 0;
    try {
      count = m_reader.read(buffer, static_cast<std::size_t>(ask));
    } catch (const detail::ZipFormatError& e) {
      throw Exception("zip item \"" + m_name + "\" cannot be read: " + e.what());
    }
    if (count == 0 && m_remaining > 0) {
      throw Exception("zip item \"" + m_name + "\" holds less data than its declared size");
    }
    // With 10 bytes left and a buffer of 4096, 11 are asked for, and receiving all 11 proves the
    // item too long. With none left, one byte is still asked for, so the end is confirmed by the
    // reader and not assumed.
    if (count > m_remaining) {
      throw Exception("zip item \"" + m_name + "\" holds more data than its declared size");
    }
    m_remaining -= count;
    return count;
  }

 private:
  detail::ZipItemReader m_reader;
  std::string m_name;
  std::uint64_t m_remaining;
};

// What the items declared so far inflate to and take compressed.
struct DeclaredTotals {
  std::uint64_t inflated = 0;
  std::uint64_t compressed = 0;
};

// Refuses an item whose declared size, alone or with the items before it, is beyond the limits.
void checkDeclaredSize(const ZipEntry& entry, const std::string& name, const InflateLimits& limits,
                       DeclaredTotals& totals) {
  const std::string size = std::to_string(entry.uncompressedSize);
  if (entry.uncompressedSize > limits.maxItemBytes) {
    throw Exception("zip item \"" + name + "\" inflates to " + size + " bytes, more than the limit of " +
                    std::to_string(limits.maxItemBytes));
  }
  // A maxRatio of 0 switches the check off and also keeps the division from running. Whole-number
  // division rounds in the item's favour: at a ratio of 100 and 1,000 compressed bytes, 100,099
  // bytes pass (1,000 is not more than 1,000) and 100,100 are refused.
  if (limits.maxRatio != 0 && entry.uncompressedSize > limits.ratioFreeBytes &&
      entry.uncompressedSize / limits.maxRatio > entry.compressedSize) {
    throw Exception("zip item \"" + name + "\" inflates to " + size + " bytes from " +
                    std::to_string(entry.compressedSize) + ", more than " + std::to_string(limits.maxRatio) +
                    " times its compressed size");
  }
  // Added only after the item passed its own limit, so one step raises the sum by at most
  // maxItemBytes.
  totals.inflated += entry.uncompressedSize;
  totals.compressed += entry.compressedSize;
  if (totals.inflated > limits.maxTotalBytes) {
    throw Exception("the zip items inflate to more than the limit of " + std::to_string(limits.maxTotalBytes) +
                    " bytes in all");
  }
}

// Refuses items that stay below the ratio check one by one but inflate too far together.
void checkTotalRatio(const DeclaredTotals& totals, const InflateLimits& limits) {
  // With a ratio of 100 and 1,000 free bytes, three items of 900 bytes from 1 byte each skip the
  // check per item, but together 2,700 / 100 = 27 is more than 3.
  if (limits.maxRatio != 0 && totals.inflated > limits.ratioFreeBytes &&
      totals.inflated / limits.maxRatio > totals.compressed) {
    throw Exception("the zip items inflate to more than " + std::to_string(limits.maxRatio) +
                    " times their compressed size in all: " + std::to_string(totals.inflated) + " bytes from " +
                    std::to_string(totals.compressed));
  }
}

// Refuses names that cannot all become files: a segment or a whole name longer than the file system takes, or an
// item whose name is the folder of another item ("a/b" and "a/b/c"). Folder entries ("a/") are not items.
void checkNamesFitAFileSystem(const std::string& path, const std::map<std::string, std::size_t>& indexByName) {
  for (const auto& [name, index] : indexByName) {
    // For "a/b" the segments start at 0 and 2; the missing last slash is taken as the name's end,
    // 3, and the next start, 4, ends the loop.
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
    // Folder entries skip only the collision check; the length limits above apply to them too.
    if (name.empty() || name.back() == '/') {
      continue;
    }
    // Looking at the next name in the map would not do: "a/b-c" sorts between "a/b" and "a/b/c".
    // The search for "a/b/" lands on the first name inside that folder, if there is one, and also
    // finds the folder entry "a/b/" itself.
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

ZipPhysicalPackage::~ZipPhysicalPackage() = default;

void ZipPhysicalPackage::open(interfaces::OpenMode mode) {
  if (mode != interfaces::OPEN_READ) {
    throw Exception("zip packages can only be opened for reading");
  }
  if (m_file) {
    throw Exception("the zip package is already open");
  }
  const std::string path = fl::i18n::ustring_to_utf8(m_path);
  const auto refused = [&](const std::string& reason) {
    return Exception("\"" + path + "\" cannot be opened as a zip file: " + reason);
  };
  std::shared_ptr<detail::ZipArchiveFile> file;
  std::vector<ZipEntry> entries;
  try {
    file = std::make_shared<detail::ZipArchiveFile>(path);
    if (!file->opened()) {
      throw refused(file->openFailure());
    }
    entries = detail::readZipDirectory(*file);
  } catch (const detail::ZipFormatError& e) {
    throw refused(e.what());
  }
  std::vector<std::string> names;
  std::map<std::string, std::size_t> indexByName;
  DeclaredTotals totals;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::optional<std::string> name =
        detail::entryNameAsUtf8(entries[i].storedName, (entries[i].flags & detail::kUtf8NameFlag) != 0);
    if (!name) {
      throw Exception("\"" + path + "\": entry " + std::to_string(i) + " has no readable name");
    }
    // The index ties the name to its place in entries, so both containers have to be stored and
    // cleared together.
    if (!indexByName.emplace(*name, i).second) {
      throw Exception("\"" + path + "\": the entry name \"" + *name + "\" occurs twice");
    }
    checkDeclaredSize(entries[i], *name, m_limits, totals);
    names.push_back(*name);
  }
  // Has to wait for the full sums, because later items that compress poorly can bring the overall
  // ratio back under the limit.
  checkTotalRatio(totals, m_limits);
  checkNamesFitAFileSystem(path, indexByName);
  // Nothing is refused from here on. Setting m_file is what marks the package as open.
  m_file = std::move(file);
  m_entries = std::move(entries);
  m_names = std::move(names);
  m_indexByName = std::move(indexByName);
}

// Closing twice does no harm, and the package can be opened again afterwards, since open only asks
// whether m_file is set.
void ZipPhysicalPackage::close() {
  m_file.reset();
  m_entries.clear();
  m_names.clear();
  m_indexByName.clear();
}

std::vector<std::string> ZipPhysicalPackage::itemNames() const { return m_names; }

std::unique_ptr<InputStream> ZipPhysicalPackage::openItem(const std::string& name) {
  if (!m_file) {
    throw Exception("the zip package is not open");
  }
  // The name must match byte for byte, in the UTF-8 form that itemNames returns.
  const auto found = m_indexByName.find(name);
  if (found == m_indexByName.end()) {
    throw Exception("the zip package has no item \"" + name + "\"");
  }
  try {
    // Only errors from setting up the reader are caught here; those met while inflating surface
    // later, from the stream's read.
    return std::make_unique<ZipItemStream>(m_file, m_entries[found->second], name);
  } catch (const detail::ZipFormatError& e) {
    throw Exception("zip item \"" + name + "\" cannot be opened: " + e.what());
  }
}

}  // namespace opc::zippackage
