/*
 * Streams a whole Records value through the serialization templates. Writing and reading both pass
 * archive flags 0, so the header that one writes is the header the other expects.
 */
#include "fnatlas/records/detail/RecordsArchive.h"

#include <boost/archive/binary_oarchive.hpp>

#include "fnatlas/records/detail/MemoryStreamBuf.h"
#include "fnatlas/records/detail/RecordSerialization.h"

namespace fnatlas::detail {

void writeRecordsArchive(std::ostream& out, const Records& records) {
  boost::archive::binary_oarchive archive(out, 0);
  archive << records;
}

Records readRecordsArchive(std::string_view bytes) {
  MemoryStreamBuf buffer(bytes);
  BoundedBinaryIArchive archive(buffer, 0);
  Records records;
  archive >> records;
  return records;
}

}  // namespace fnatlas::detail
