// The seed corpus of zip_package_fuzz: archives of each form the reader takes, which random mutation of a few bytes
// turns into most of the forgeries it refuses.
#include "qvopczippackage/testing/ZipArchiveBuilder.h"
#include "support/testing/FuzzSeeds.h"

namespace support::testing {

std::vector<FuzzSeed> fuzzSeeds() {
  namespace zt = opc::zippackage::testing;
  const std::string text = "<?xml version=\"1.0\"?><Types><Default Extension=\"xml\"/></Types>\n";
  return {
      {"stored-and-deflated.zip",
       zt::buildZipArchive({{"[Content_Types].xml", text, true}, {"a/b.bin", "bravo", false}}).bytes},
      {"data-descriptors.zip",
       zt::buildZipArchive({{"a.txt", text, true, true}, {"b.bin", "bravo", false, true}}).bytes},
      {"comment-and-names.zip",
       zt::buildZipArchive({{"\x81.txt", "1", false}, {"\xc3\xa4/", "", false, false, 0x0800}}, "comment").bytes},
      {"empty.zip", zt::buildZipArchive({}).bytes},
  };
}

}  // namespace support::testing
