// Seeds of the data-file fuzzer: a data file with every record, an empty one, and files of several megabytes whose
// argument-list count is near what the rest can hold, which inputs of the fuzzer's usual sizes cannot reach.

#include <sstream>

#include "fnatlas/records/Records.h"
#include "fnatlas/records/detail/RecordsArchive.h"
#include "fnatlas/records/tests/FullRecords.h"
#include "support/testing/FuzzSeeds.h"

std::vector<support::testing::FuzzSeed> support::testing::fuzzSeeds() {
  const auto archived = [](const fnatlas::Records& records) {
    std::ostringstream out;
    fnatlas::detail::writeRecordsArchive(out, records);
    return out.str();
  };
  constexpr std::size_t kUnread = 4 + (8u << 20);
  return {
      {"full.fnatlas", archived(fnatlas::testing::makeFullRecords())},
      {"empty.fnatlas", archived(fnatlas::Records())},
      {"count-at-8-bytes-per-element.fnatlas", fnatlas::testing::dataFileWithArgumentListCount(kUnread / 8, kUnread)},
      {"count-at-2-bytes-per-element.fnatlas", fnatlas::testing::dataFileWithArgumentListCount(kUnread / 2, kUnread)},
  };
}
