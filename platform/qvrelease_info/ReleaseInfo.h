#pragma once

#include "qvrelease_info/qvrelease_info_export.h"

#include <istream>
#include <stdexcept>
#include <string>

/// Release information of an installation, kept in its `VersionInfo.xml`.
namespace foundation::release_info {

/// `VersionInfo.xml` could not be read or lacks a required element.
class QVRELEASE_INFO_EXPORT ReleaseInfoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~ReleaseInfoException() override;
};

/// The contents of one `VersionInfo.xml`:
///
///     <KORVENVersionInfo>
///       <release>R2024a</release>             release family, required
///       <release_status>2</release_status>    2 release, 1 prerelease, 0 development; required
///       <update_level>3</update_level>        optional, 0 when absent
///       <checksum>...</checksum>              optional, "<undefined>" when absent
///     </KORVENVersionInfo>
class QVRELEASE_INFO_EXPORT ReleaseInfo {
 public:
  /// Reads the whole stream; throws ReleaseInfoException for a failed stream, malformed XML, a missing required
  /// element or a number that cannot be read, and before parsing for a text larger than 1 MiB, nested deeper than
  /// 64 levels, or holding more than 32 attributes on an element or 100,000 elements or attributes in all.
  explicit ReleaseInfo(std::istream& in);

  /// The release status code (2 release, 1 prerelease, 0 development; other codes are passed on as written).
  int getReleaseStatus() const { return m_releaseStatus; }
  /// The release family text as written, for example "R2024a".
  std::string getReleaseFamily() const { return m_releaseFamily; }
  /// The checksum text as written, or "<undefined>" when the file has none.
  std::string getChecksum() const { return m_checksum; }
  /// The update level, 0 when the file has none.
  int getUpdateLevel() const { return m_updateLevel; }

 private:
  int m_releaseStatus = 0;
  std::string m_releaseFamily;
  std::string m_checksum;
  int m_updateLevel = 0;
};

}  // namespace foundation::release_info
