#pragma once

#include <cstddef>
#include <vector>

namespace fnatlas {
struct Records;
}  // namespace fnatlas

namespace fnatlas::testing {

/// Where the class versions stand in the data file of `records`, as byte offsets of their least significant byte,
/// in file order: one for each class whose class information the archive stores.
std::vector<std::size_t> classVersionOffsets(const Records& records);

}  // namespace fnatlas::testing
