#pragma once

#include <boost/crc.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace install::file_manifest::detail {

/// The CRC of the manifest: CRC-32/ISO-HDLC (polynomial 0x04C11DB7 reflected, all-ones start and final xor).
using Crc32 = boost::crc_32_type;

/// CRC-32 (ISO-HDLC) of a manifest text with its line endings reduced to one line feed: the text
/// is split at line feeds, one carriage return at the end of each line is dropped and each line is
/// fed followed by one line feed (a last line without one still gets it).
std::uint32_t manifestChecksum(std::string_view text);

/// The unsigned decimal text of a checksum.
std::string checksumText(std::uint32_t checksum);

}  // namespace install::file_manifest::detail
