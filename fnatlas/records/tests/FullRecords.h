#pragma once

#include <json/value.h>

#include "fnatlas/records/Records.h"

namespace fnatlas::testing {

/// A Records with every member set; of each record with optional members, one copy holds values (false
/// among them) and one leaves them empty.
Records makeFullRecords();

/// A JSON dump of every member of `records`, the records' own dumps with experimental features on.
Json::Value dumpRecords(const Records& records);

}  // namespace fnatlas::testing
