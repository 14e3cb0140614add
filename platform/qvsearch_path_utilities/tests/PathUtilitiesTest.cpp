/*
 * Checks the search-path helpers on literal identifiers, without touching the disk.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "qvsearch_path_utilities/PathUtilities.h"

namespace {

using foundation::storage::vfs::AbsoluteIRI;
using namespace CalderWyn::PathManagement;

std::vector<AbsoluteIRI> iris(std::initializer_list<const char16_t*> texts) {
  std::vector<AbsoluteIRI> out;
  for (const char16_t* text : texts) {
    out.emplace_back(text);
  }
  return out;
}

TEST(PathUtilities, RemoveDuplicateIrisKeepsFirstOccurrencesInOrder) {
  // Both c and a repeat, and their order is not alphabetical, so the result shows that neither
  // list gets sorted: the repeats come back as c, a and the rest stays c, a, b.
  std::vector<AbsoluteIRI> folders = iris({u"file:///c", u"file:///a", u"file:///c", u"file:///b", u"file:///a"});
  EXPECT_EQ(RemoveDuplicateIris(folders), iris({u"file:///c", u"file:///a"}));
  EXPECT_EQ(folders, iris({u"file:///c", u"file:///a", u"file:///b"}));

  std::vector<AbsoluteIRI> none;
  EXPECT_TRUE(RemoveDuplicateIris(none).empty());
  EXPECT_TRUE(none.empty());
}

TEST(PathUtilities, IrisFromText) {
  EXPECT_EQ(GetIRIFromString(u"/opt/korven"), AbsoluteIRI(u"file:///opt/korven"));
  EXPECT_EQ(GetIRIFromString(u"file:///opt/korven"), AbsoluteIRI(u"file:///opt/korven"));
  EXPECT_EQ(GetStringFromIRI(AbsoluteIRI(u"file:///opt/korven")), u"file:///opt/korven");
  // Neither text starts with a slash or has a scheme, so both reach the identifier's own
  // constructor, which must reject them.
  for (const char16_t* text : {u"", u"opt/korven"}) {
    EXPECT_THROW(GetIRIFromString(text), std::invalid_argument);
  }
}

}  // namespace
