/*
 * Adapts standard streams and a byte vector to the package stream interfaces, and copies from a
 * source to a sink. Stream failures surface as opc::Exception, so the copy loop needs no error
 * checks of its own.
 */
#include "qvopccore/opccore.h"

namespace opc {

std::size_t StdIStreamAdaptor::read(std::uint8_t* buffer, std::size_t size) {
  // A read that hits the end sets eofbit and failbit but still returns its bytes; the next call
  // lands here and reports the end with 0. Only badbit counts as an error.
  if (!m_in.good()) {
    if (m_in.bad()) {
      throw Exception("input stream read error");
    }
    return 0;
  }
  m_in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
  if (m_in.bad()) {
    throw Exception("input stream read error");
  }
  return static_cast<std::size_t>(m_in.gcount());
}

void StdOStreamAdaptor::write(const std::uint8_t* data, std::size_t size) {
  m_out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!m_out) {
    throw Exception("output stream write error");
  }
}

void ByteArrayOutAdaptor::write(const std::uint8_t* data, std::size_t size) {
  m_bytes.insert(m_bytes.end(), data, data + size);
}

std::uint64_t StreamHelper::copyStreamToStream(InputStream& in, OutputStream& out) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  std::uint64_t total = 0;
  // A short count does not end the copy, only 0 does: 100000 bytes may arrive as 65536 and then
  // 34464.
  while (const std::size_t count = in.read(buffer.data(), buffer.size())) {
    out.write(buffer.data(), count);
    total += count;
  }
  return total;
}

}  // namespace opc
