/*
 * Tests a stream buffer that holds generated text back until its destructor puts the file in
 * place. The cases cover when the file appears, replacement of old content, skipping a rewrite
 * that would change only scan durations, and a folder that does not exist.
 */
#include "qv_libtooling/FormattingStreamBuf.h"

#include <sys/stat.h>

#include <ostream>
#include <string>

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
    // Even an explicit flush must not make the file visible while the buffer is alive.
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
    // The unnamed buffer is destroyed at the end of the statement, which writes the file. The
    // second text is shorter, so any leftover tail of the first would show.
    FormattingStreamBuf(path.string()).sputn("old text, longer than the new", 29);
  }
  {
    FormattingStreamBuf(path.string()).sputn("new", 3);
  }
  EXPECT_EQ(readText(path), "new");
}

// A generated source whose text differs only in the scan durations of its diagnostics lines is not rewritten, so a
// build tool does not compile it again; any other difference rewrites it.
TEST(FormattingStreamBuf, DifferentScanDurationsAloneLeaveTheFileUntouched) {
  ScratchFolder directory;
  const auto path = directory.path() / "microservice_impl.cpp";
  const auto write = [&](const std::string& text) {
    FormattingStreamBuf(path.string()).sputn(text.data(), text.size());
  };
  // Replacing a file by renaming another over it gives the path a different inode, so an equal
  // number shows that the file was left in place.
  const auto inode = [&] {
    struct stat status{};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_ino;
  };
  const std::string line = "parsed file: a.cpp\tfound builtins: true\tduration: ";
  write("#if 0\n" + line + "12 mS\n#endif\n");
  const ino_t first = inode();
  write("#if 0\n" + line + "371 mS\n#endif\n");
  EXPECT_EQ(inode(), first);
  // The old 12 mS text stays, since the new text with 371 mS was not written.
  EXPECT_EQ(readText(path), "#if 0\n" + line + "12 mS\n#endif\n");
  write("#if 1\n" + line + "12 mS\n#endif\n");
  EXPECT_EQ(readText(path), "#if 1\n" + line + "12 mS\n#endif\n");
  // This text has a duration but is not a diagnostics line, so a change from 5 to 6 must reach the
  // file.
  write("int duration: 5 mS;\n");
  write("int duration: 6 mS;\n");
  EXPECT_EQ(readText(path), "int duration: 6 mS;\n");
}

// The failure must neither create the missing folder nor escape from the destructor as an
// exception.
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
