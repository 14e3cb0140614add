/*
 * Reads Boost binary archives while checking each string length, collection size and bool byte
 * before it is used. Sizes are compared with the unread rest of the buffer, so a false one is
 * refused before memory is reserved for it. Rejections go through one function that throws Boost's
 * input_stream_error.
 */
#include "fnatlas/records/detail/BoundedBinaryIArchive.h"

#include <limits>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>
#include <boost/serialization/throw_exception.hpp>

namespace fnatlas::detail {
namespace {

// The smallest encoding of any element a data file holds: a string, its 8-byte length and no characters.
constexpr std::size_t kSmallestElementBytes = 8;

}  // namespace

void rejectArchiveInput() {
  boost::serialization::throw_exception(
      boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

BoundedBinaryIArchive::BoundedBinaryIArchive(std::streambuf& buffer, unsigned int flags)
    : Impl(buffer, flags | boost::archive::no_header), buffer_(buffer) {
  init(flags);
}

void BoundedBinaryIArchive::requireAvailable(std::size_t count) {
  const std::streamsize available = buffer_.in_avail();
  // A negative in_avail() must be caught before the cast, which would make it a huge size.
  if (available < 0 || count > static_cast<std::size_t>(available)) {
    rejectArchiveInput();
  }
}

void BoundedBinaryIArchive::load(std::string& text) {
  std::size_t length = 0;
  load(length);
  requireAvailable(length);
  text.resize(length);
  if (length > 0) {
    load_binary(text.data(), length);
  }
}

void BoundedBinaryIArchive::load(bool& flag) {
  unsigned char byte = 0;
  load_binary(&byte, 1);
  if (byte > 1) {
    rejectArchiveInput();
  }
  flag = byte == 1;
}

void BoundedBinaryIArchive::load_override(boost::serialization::collection_size_type& count) {
  Impl::load_override(count);
  const std::size_t size = count;
  // Guards the multiplication below: with a 64-bit size_t, 2^61 elements times 8 would wrap to 0
  // and pass.
  if (size > std::numeric_limits<std::size_t>::max() / kSmallestElementBytes) {
    rejectArchiveInput();
  }
  requireAvailable(size * kSmallestElementBytes);
}

}  // namespace fnatlas::detail

namespace boost::archive {
// Boost keeps these member bodies in the .ipp files included above, so they must be instantiated
// here for this archive type.
template class basic_binary_iprimitive<fnatlas::detail::BoundedBinaryIArchive, char, std::char_traits<char>>;
template class basic_binary_iarchive<fnatlas::detail::BoundedBinaryIArchive>;
template class binary_iarchive_impl<fnatlas::detail::BoundedBinaryIArchive, char, std::char_traits<char>>;
template class detail::archive_serializer_map<fnatlas::detail::BoundedBinaryIArchive>;
}  // namespace boost::archive
