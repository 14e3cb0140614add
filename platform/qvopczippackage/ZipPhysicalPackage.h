#pragma once

#include "qvopczippackage/qvopczippackage_export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "qvopccore/opccore.h"

/// Zip storage of the product's Open Packaging Conventions libraries.
namespace opc::zippackage {

namespace detail {
class ZipArchiveFile;
struct ZipEntry;
}  // namespace detail

/// Bounds on what the items of a zip file may inflate to, checked on the declared sizes when the file opens.
struct InflateLimits {
  /// Largest uncompressed size of one item.
  std::uint64_t maxItemBytes = std::uint64_t{1} << 30;
  /// Largest uncompressed size of all items together.
  std::uint64_t maxTotalBytes = std::uint64_t{1} << 30;
  /// Most uncompressed bytes per compressed byte of an item larger than `ratioFreeBytes`, and of all items together
  /// when they are larger than `ratioFreeBytes` in all.
  std::uint64_t maxRatio = 100;
  /// Items up to this size, alone or together, may have any ratio (small texts of repeated markup compress far).
  std::uint64_t ratioFreeBytes = std::uint64_t{1} << 20;
};

/// A zip file as the physical storage of a package, read only.
///
/// `open` refuses a zip file that is not one consistent archive (each local header matches its directory entry, no
/// two entries overlap), one whose declared sizes exceed its InflateLimits, and one whose item names cannot all
/// become files: a name longer than PATH_MAX bytes, a segment longer than NAME_MAX bytes, or an item whose name is
/// the folder of another item ("a/b" and "a/b/c"). The file is read in place through support's random-access reader (a
/// folder, FIFO or device is refused at once, without waiting). Each item is read in chunks, stored or inflated, and
/// its CRC checked at its end; an item that inflates to more or fewer bytes than its directory entry declares is
/// refused, so a forged size cannot make a reader take more than the limits allow. One package is used by one thread at
/// a time.
class QVOPCZIPPACKAGE_EXPORT ZipPhysicalPackage : public interfaces::IPhysicalPackage {
 public:
  /// The zip file at `path`; `readOnly` must be true (this storage is never written).
  ZipPhysicalPackage(const std::u16string& path, bool readOnly, InflateLimits limits = {});
  ~ZipPhysicalPackage() override;
  ZipPhysicalPackage(const ZipPhysicalPackage&) = delete;
  ZipPhysicalPackage& operator=(const ZipPhysicalPackage&) = delete;

  void open(interfaces::OpenMode mode) override;
  void close() override;
  std::vector<std::string> itemNames() const override;
  std::unique_ptr<InputStream> openItem(const std::string& name) override;

 private:
  std::u16string m_path;
  InflateLimits m_limits;
  std::shared_ptr<detail::ZipArchiveFile> m_file;
  std::vector<detail::ZipEntry> m_entries;
  std::vector<std::string> m_names;
  std::map<std::string, std::size_t> m_indexByName;
};

}  // namespace opc::zippackage
