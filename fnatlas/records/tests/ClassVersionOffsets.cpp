/*
 * Serializes a Records into memory through a Boost binary archive that notes where the class
 * versions land. classVersionOffsets() owns the offset list and the stream, and the archive works
 * through references to both. Boost hands a version it stores to save_override(), which records
 * the position and then lets the base class write it.
 */
#include "fnatlas/records/tests/ClassVersionOffsets.h"

#include <ostream>
#include <sstream>

#include <boost/archive/binary_oarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_oarchive.ipp>
#include <boost/archive/impl/basic_binary_oprimitive.ipp>

#include "fnatlas/records/detail/RecordSerialization.h"

namespace fnatlas::testing {
namespace {

// Boost's binary output archive, byte for byte, noting the stream position of every class version it writes.
class VersionRecordingOArchive
    : public boost::archive::binary_oarchive_impl<VersionRecordingOArchive, char, std::char_traits<char>> {
  using Impl = boost::archive::binary_oarchive_impl<VersionRecordingOArchive, char, std::char_traits<char>>;

 public:
  VersionRecordingOArchive(std::ostream& out, std::vector<std::size_t>& offsets)
      : Impl(out, 0), out_(out), offsets_(offsets) {
    // The base constructor does not write the archive header. init() does, and flags of 0 leave
    // the header in, so the offsets count from the start of a complete file.
    init(0);
  }

 private:
  friend class boost::archive::detail::interface_oarchive<VersionRecordingOArchive>;
  friend class boost::archive::basic_binary_oarchive<VersionRecordingOArchive>;
  friend class boost::archive::basic_binary_oprimitive<VersionRecordingOArchive, char, std::char_traits<char>>;
  friend class boost::archive::save_access;

  using Impl::save_override;
  void save_override(const boost::archive::version_type& version) {
    // tellp() has to run before the base writes, so that it gives the version's first byte and not
    // the byte after it.
    offsets_.push_back(static_cast<std::size_t>(out_.tellp()));
    Impl::save_override(version);
  }

  std::ostream& out_;
  std::vector<std::size_t>& offsets_;
};

}  // namespace

std::vector<std::size_t> classVersionOffsets(const Records& records) {
  std::vector<std::size_t> offsets;
  std::ostringstream out;
  VersionRecordingOArchive archive(out, offsets);
  archive << records;
  return offsets;
}

}  // namespace fnatlas::testing

BOOST_SERIALIZATION_REGISTER_ARCHIVE(fnatlas::testing::VersionRecordingOArchive)

namespace boost::archive {
// Boost's library holds this code just for its own archive types, so it is instantiated here from
// the .ipp files.
template class basic_binary_oprimitive<fnatlas::testing::VersionRecordingOArchive, char, std::char_traits<char>>;
template class basic_binary_oarchive<fnatlas::testing::VersionRecordingOArchive>;
template class binary_oarchive_impl<fnatlas::testing::VersionRecordingOArchive, char, std::char_traits<char>>;
template class detail::archive_serializer_map<fnatlas::testing::VersionRecordingOArchive>;
}  // namespace boost::archive
