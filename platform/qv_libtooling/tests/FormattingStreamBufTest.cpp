#include "qv_libtooling/FormattingStreamBuf.h"

#include <ostream>

#include <gtest/gtest.h>

#include "TemporaryDirectory.h"

namespace qv_libtooling {
namespace {

using testing::TemporaryDirectory;

TEST(FormattingStreamBuf, FileAppearsCompleteOnlyWhenBufferIsDestroyed) {
  TemporaryDirectory directory;
  const auto path = directory.path() / "generated.cpp";
  {
    FormattingStreamBuf buffer(path.string());
    std::ostream out(&buffer);
    out << "int x = " << 42 << ";\n";
    out.put('\n');
    out.flush();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(testing::readFile(path), "int x = 42;\n\n");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);
}

TEST(FormattingStreamBuf, ReplacesAnExistingFile) {
  TemporaryDirectory directory;
  const auto path = directory.path() / "generated.hpp";
  { FormattingStreamBuf(path.string()).sputn("old text, longer than the new", 29); }
  { FormattingStreamBuf(path.string()).sputn("new", 3); }
  EXPECT_EQ(testing::readFile(path), "new");
}

TEST(FormattingStreamBuf, UnwritableFolderLeavesNothingBehind) {
  TemporaryDirectory directory;
  const auto path = directory.path() / "missing" / "generated.cpp";
  { FormattingStreamBuf(path.string()).sputn("text", 4); }
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

}  // namespace
}  // namespace qv_libtooling
