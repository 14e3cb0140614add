#pragma once

#include "qvkpm_package_metadata/qvkpm_package_metadata_export.h"

#include <cstdint>
#include <string>

#include "qvflstoragevfs/AbsoluteIRI.h"

namespace CalderWyn::kpm {

/// The archive of one package: where it is fetched from, its size in bytes, its checksum text and its format
/// version.
class QVKPM_PACKAGE_METADATA_EXPORT Archive {
 public:
  /// The archive at `source`; the other values are stored unchanged.
  Archive(foundation::storage::vfs::AbsoluteIRI source, std::int64_t size, std::string checksum, std::int32_t version);

  /// Where the archive is fetched from.
  const foundation::storage::vfs::AbsoluteIRI& getSource() const noexcept { return m_source; }
  /// The archive's size in bytes.
  std::int64_t getSize() const noexcept { return m_size; }
  /// The archive's checksum text.
  const std::string& getChecksum() const noexcept { return m_checksum; }
  /// The archive's format version.
  std::int32_t getVersion() const noexcept { return m_version; }

 private:
  foundation::storage::vfs::AbsoluteIRI m_source;
  std::int64_t m_size;
  std::string m_checksum;
  std::int32_t m_version;
};

}  // namespace CalderWyn::kpm
