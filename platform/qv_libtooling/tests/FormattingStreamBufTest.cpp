#include "qv_libtooling/FormattingStreamBuf.h"

#include <ostream>

#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

namespace qv_libtooling {
namespace {

using ::support::testing::readText;
using ::support::testing::ScratchFolder;

TEST(FormattingStreamBuf, FileAppearsCompleteOnlyWhenBufferIsDestroyed) {
  ScratchFolder directory;
  const auto path = directory.path() / "generated.cpp";
  {
    FormattingStreamBuf buffer(path.string());
    std::ostream out(&buffer);
    out << "int x = " << 42 << ";\n";
    out.put('\n');
    out.flush();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(readText(path), "int x = 42;\n\n");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);
}

TEST(FormattingStreamBuf, ReplacesAnExistingFile) {
  ScratchFolder directory;
  const auto path = directory.path() / "generated.hpp";
  {
    FormattingStreamBuf(path.string()).sputn("old text, longer than the new", 29);
  }
  {
    FormattingStreamBuf(path.string()).sputn("new", 3);
  }
  EXPECT_EQ(readText(path), "new");
}

TEST(FormattingStreamBuf, UnwritableFolderLeavesNothingBehind) {
  ScratchFolder directory;
  const auto path = directory.path() / "missing" / "generated.cpp";
  {
    FormattingStreamBuf(path.string()).sputn("text", 4);
  }
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

}  // namespace
}  // namespace qv_libtooling
