#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fnatlas/records/Records.h"

namespace fnatlas::testing {

/// A Records with every member set; of each record with optional members, one copy holds values (false
/// among them) and one leaves them empty.
Records makeFullRecords();

/// The data file of makeFullRecords() up to the count of its first argument list, that count set to `count`, then
/// `zeroBytes` zero bytes: the hostile file of a count far above what the rest can hold.
std::string dataFileWithArgumentListCount(std::uint64_t count, std::size_t zeroBytes);

/// A JSON dump of every member of `records`, the records' own dumps with experimental features on.
Json::Value dumpRecords(const Records& records);

}  // namespace fnatlas::testing
