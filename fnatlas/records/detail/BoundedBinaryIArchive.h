#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>

namespace fnatlas::detail {

/// Boost's binary input archive, hardened for damaged input.
///
/// Reads what boost::archive::binary_iarchive reads, byte for byte, but refuses a string length that the unread
/// rest of the input cannot hold, a collection size whose elements cannot fit into it at 8 bytes each (the smallest
/// encoding of any element a data file holds), and a bool byte other than 0 or 1, with
/// boost::archive::archive_exception (input_stream_error). So a damaged file never makes the reader allocate
/// more than a small multiple of its own size. The buffer must report its unread rest through in_avail(), as a
/// buffer over memory does. Collections of elements smaller than 8 bytes cannot be read through it.
class BoundedBinaryIArchive
    : public boost::archive::binary_iarchive_impl<BoundedBinaryIArchive, char, std::char_traits<char>> {
  using Impl = boost::archive::binary_iarchive_impl<BoundedBinaryIArchive, char, std::char_traits<char>>;
  using Primitive = boost::archive::basic_binary_iprimitive<BoundedBinaryIArchive, char, std::char_traits<char>>;

 public:
  /// An archive over `buffer`; with `flags` 0 the archive header is read and checked here.
  explicit BoundedBinaryIArchive(std::streambuf& buffer, unsigned int flags = 0);

 private:
  friend class boost::archive::detail::interface_iarchive<BoundedBinaryIArchive>;
  friend class boost::archive::basic_binary_iarchive<BoundedBinaryIArchive>;
  friend class boost::archive::basic_binary_iprimitive<BoundedBinaryIArchive, char, std::char_traits<char>>;
  friend class boost::archive::load_access;

  using Primitive::load;
  void load(std::string& text);
  void load(bool& flag);

  using Impl::load_override;
  void load_override(boost::serialization::collection_size_type& count);

  /// Throws unless `count` bytes fit into the unread rest.
  void requireAvailable(std::size_t count);

  std::streambuf& buffer_;
};

/// Throws boost::archive::archive_exception (input_stream_error): the input is not a data file this program wrote.
[[noreturn]] void rejectArchiveInput();

}  // namespace fnatlas::detail

BOOST_SERIALIZATION_REGISTER_ARCHIVE(fnatlas::detail::BoundedBinaryIArchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(fnatlas::detail::BoundedBinaryIArchive)
