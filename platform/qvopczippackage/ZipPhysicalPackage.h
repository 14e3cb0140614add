#pragma once

#include <map>
#include <memory>
#include <string>

#include "qvopccore/opccore.h"

struct zip;

/// Zip storage of the product's Open Packaging Conventions libraries.
namespace opc::zippackage {

/// A zip file as the physical storage of a package, read only.
///
/// Each item is read through libzip, which checks its CRC; an item that inflates to more bytes than
/// its directory entry declares is refused, so a forged size cannot make a reader take more.
class ZipPhysicalPackage : public interfaces::IPhysicalPackage {
 public:
  /// The zip file at `path`; `readOnly` must be true (this storage is never written).
  ZipPhysicalPackage(const std::u16string& path, bool readOnly);

  void open(interfaces::OpenMode mode) override;
  void close() override;
  std::vector<std::string> itemNames() const override;
  std::unique_ptr<InputStream> openItem(const std::string& name) override;

 private:
  std::u16string m_path;
  std::shared_ptr<zip> m_archive;
  std::vector<std::string> m_names;
  std::map<std::string, std::uint64_t> m_indexByName;
};

}  // namespace opc::zippackage
