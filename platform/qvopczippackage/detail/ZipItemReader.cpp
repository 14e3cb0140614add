#include "qvopczippackage/detail/ZipItemReader.h"

#include <algorithm>
#include <string>

#include "qvopczippackage/detail/ZipFormatError.h"

namespace opc::zippackage::detail {
namespace {

// How much compressed data one read of the file takes, and how much one call gives back at most.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

}  // namespace

ZipItemReader::ZipItemReader(std::shared_ptr<ZipArchiveFile> file, const ZipEntry& entry)
    : m_file(std::move(file)),
      m_deflated(entry.method == kMethodDeflated),
      m_expectedCrc(entry.crc),
      m_crc(static_cast<std::uint32_t>(crc32(0, nullptr, 0))),
      m_position(entry.dataOffset),
      m_inputLeft(entry.compressedSize) {
  if ((entry.flags & kEncryptedFlags) != 0) {
    throw ZipFormatError("Encryption method not supported");
  }
  if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
    throw ZipFormatError("Compression method not supported");
  }
  // Raw deflate data, without a zlib header, with the largest window.
  if (m_deflated && inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) {
    throw ZipFormatError("the inflater cannot be set up");
  }
}

ZipItemReader::~ZipItemReader() {
  if (m_deflated) {
    inflateEnd(&m_stream);
  }
}

std::size_t ZipItemReader::read(std::uint8_t* buffer, std::size_t size) {
  size = std::min(size, kLargestRead);
  if (size == 0 || m_checked) {
    return 0;
  }
  const std::size_t count = m_deflated ? readDeflated(buffer, size) : readStored(buffer, size);
  m_crc = static_cast<std::uint32_t>(crc32(m_crc, buffer, static_cast<uInt>(count)));
  // A mismatch stays an error for every later read.
  if (m_ended && m_crc != m_expectedCrc) {
    throw ZipFormatError("CRC error");
  }
  m_checked = m_ended;
  return count;
}

std::span<const std::uint8_t> ZipItemReader::nextInput(std::size_t size) {
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_inputLeft));
  const std::span<const std::uint8_t> input = m_file->bytesAt(m_position, count, m_scratch);
  m_position += count;
  m_inputLeft -= count;
  return input;
}

std::size_t ZipItemReader::readStored(std::uint8_t* buffer, std::size_t size) {
  const std::span<const std::uint8_t> input = nextInput(std::min(size, kChunkBytes));
  std::copy(input.begin(), input.end(), buffer);
  m_ended = m_inputLeft == 0;
  return input.size();
}

std::size_t ZipItemReader::readDeflated(std::uint8_t* buffer, std::size_t size) {
  m_stream.next_out = buffer;
  m_stream.avail_out = static_cast<uInt>(size);
  // Until some bytes come out or the stream ends: each round takes input or gives output (else inflate reports no
  // progress), and the input is finite. Inflated bytes may still come out when all input is taken.
  while (m_stream.avail_out == size && !m_ended) {
    if (m_stream.avail_in == 0 && m_inputLeft != 0) {
      const std::span<const std::uint8_t> input = nextInput(kChunkBytes);
      m_stream.next_in = const_cast<Bytef*>(input.data());
      m_stream.avail_in = static_cast<uInt>(input.size());
    }
    const int status = inflate(&m_stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      if (m_stream.avail_in != 0 || m_inputLeft != 0) {
        throw ZipFormatError("Compressed data invalid: data follows the end of the deflate stream");
      }
      m_ended = true;
    } else if (status == Z_BUF_ERROR && m_stream.avail_in == 0) {
      throw ZipFormatError("Compressed data invalid: the deflate stream is truncated");
    } else if (status != Z_OK) {
      throw ZipFormatError(std::string("Compressed data invalid: ") +
                           (m_stream.msg != nullptr ? m_stream.msg : "inflate failed"));
    }
  }
  return size - m_stream.avail_out;
}

}  // namespace opc::zippackage::detail
