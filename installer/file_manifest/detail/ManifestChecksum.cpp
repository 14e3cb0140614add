/*
 * Computes the manifest checksum independently of line-ending style, and its decimal text.
 */
#include "installer/file_manifest/detail/ManifestChecksum.h"

namespace install::file_manifest::detail {

// "a\r\nb" and "a\nb\n" both feed "a\n" and "b\n" and so give the same sum; empty text feeds
// nothing.
std::uint32_t manifestChecksum(std::string_view text) {
  Crc32 crc;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    crc.process_bytes(line.data(), line.size());
    crc.process_byte('\n');
    // After a last line without a line feed this passes the size, which ends the loop.
    start = end + 1;
  }
  return crc.checksum();
}

std::string checksumText(std::uint32_t checksum) { return std::to_string(checksum); }

}  // namespace install::file_manifest::detail
