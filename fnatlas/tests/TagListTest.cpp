// The build declares the tags to every compilation database it writes (cmake/FnatlasTags.cmake); fnatlas reads them
// from its tag table. Both must name the same tags in the same order.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fnatlas/base/DoxygenTagTable.h"

namespace fnatlas {
namespace {

TEST(TagList, TheBuildDeclaresTheTagsOfTheTableInItsOrder) {
  std::vector<std::string> declared;
  std::istringstream names(FNATLAS_BUILD_TAGS);
  for (std::string name; names >> name;) {
    declared.push_back(name);
  }
  std::vector<std::string> table;
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    table.push_back(tag.name);
  }
  EXPECT_EQ(declared, table);
}

}  // namespace
}  // namespace fnatlas
