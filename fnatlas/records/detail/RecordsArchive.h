#pragma once

#include <ostream>
#include <string_view>

namespace fnatlas {
struct Records;
}  // namespace fnatlas

namespace fnatlas::detail {

/// Writes `records` to `out` as a Boost binary archive (with its header); throws what the archive throws.
void writeRecordsArchive(std::ostream& out, const Records& records);

/// Reads the Records archived in `bytes`. Throws a std::exception (an archive exception, std::bad_alloc,
/// std::length_error) for anything that is not such an archive; never allocates more than a small multiple
/// of the input's size.
Records readRecordsArchive(std::string_view bytes);

}  // namespace fnatlas::detail
