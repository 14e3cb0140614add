/*
 * Tests the exception's texts, the interrupt flag and the log file against exact expected values.
 * The flag and the environment belong to the whole process, so the tests clear the flag and unset
 * the log variable when they have used them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvinstall_cpputil/cpputil.h"

namespace {

using install::cpputil::InstallerException;

TEST(InstallerException, KeepsItsFourTexts) {
  const InstallerException four("1819", "Primary", "Secondary", "install::here");
  EXPECT_EQ(four.getErrorCode(), "1819");
  EXPECT_EQ(four.getPrimaryErrorMessage(), "Primary");
  EXPECT_EQ(four.getSecondaryErrorMessage(), "Secondary");
  EXPECT_EQ(four.getLocation(), "install::here");
  EXPECT_STREQ(four.what(), "Primary: Secondary");

  const InstallerException one("Only text");
  EXPECT_EQ(one.getPrimaryErrorMessage(), "Only text");
  EXPECT_EQ(one.getErrorCode(), "");
  EXPECT_STREQ(one.what(), "Only text");
  // An empty secondary message adds no ": " to `what()`.
  EXPECT_STREQ(InstallerException("", "Primary", "", "").what(), "Primary");
}

TEST(Interrupt, SetAndClear) {
  install::cpputil::interrupt::clear();
  EXPECT_FALSE(install::cpputil::interrupt::is_set());
  install::cpputil::interrupt::set();
  EXPECT_TRUE(install::cpputil::interrupt::is_set());
  install::cpputil::interrupt::clear();
  EXPECT_FALSE(install::cpputil::interrupt::is_set());
}

TEST(InstallerLog, CapturesAndAppendsUtf8LinesToTheConfiguredFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qvinstall_log_" + std::to_string(::getpid()) + ".log");
  ::setenv("KORVEN_INSTALLER_LOG", file.c_str(), 1);
  {
    // The capture ends with this block, so "third" below shows that the file is written without a
    // capture too.
    install::cpputil::logger::ScopedCapture capture;
    install::cpputil::logger::append_message(u"first \u00E9");
    install::cpputil::logger::append_message(u"second");
    EXPECT_EQ(capture.messages(), (std::vector<std::u16string>{u"first \u00E9", u"second"}));
  }
  install::cpputil::logger::append_message(u"third");
  ::unsetenv("KORVEN_INSTALLER_LOG");
  // The variable is gone by now, so the line must stay out of a file that earlier calls did write
  // to.
  install::cpputil::logger::append_message(u"not written");

  std::ostringstream content;
  content << std::ifstream(file, std::ios::binary).rdbuf();
  // U+00E9 is one UTF-16 unit but the two UTF-8 bytes C3 A9; each line ends in a single "\n".
  EXPECT_EQ(content.str(), "first \xC3\xA9\nsecond\nthird\n");
  std::filesystem::remove(file);
}

}  // namespace
