#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvregistration_utility/Options.h"

namespace setupsteps_test {

namespace stdfs = std::filesystem;
using Keys = registration::utility::Options::Keys;

inline std::u16string u16(const std::string& text) { return fl::i18n::utf8_to_ustring(text); }
inline std::u16string u16(const stdfs::path& path) { return fl::i18n::utf8_to_ustring(path.string()); }

/// The whole contents of a file; fails the test when it cannot be read.
inline std::string readFile(const stdfs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << file;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Creates the file (and its folders) with exactly `text`.
inline void writeFile(const stdfs::path& file, const std::string& text) {
  stdfs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// A shell script that the tests run as one of the product's executables.
inline void writeScript(const stdfs::path& file, const std::string& body) {
  writeFile(file, "#!/bin/sh\n" + body + "\n");
  stdfs::permissions(file, stdfs::perms::owner_all | stdfs::perms::group_read | stdfs::perms::group_exec);
}

/// Waits up to ten seconds for `file` to appear.
inline bool waitForFile(const stdfs::path& file) {
  for (int i = 0; i < 1000; ++i) {
    if (stdfs::exists(file)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

/// A fresh temporary folder, removed with everything in it, and the installer log captured while the test runs.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (stdfs::temp_directory_path() / "setupsteps_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    m_capture.emplace();
  }
  void TearDown() override {
    m_capture.reset();
    std::error_code ignored;
    stdfs::remove_all(m_folder, ignored);
  }

  /// The lines logged so far, as UTF-8.
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    for (const std::u16string& line : m_capture->messages()) {
      lines.push_back(fl::i18n::ustring_to_utf8(line));
    }
    return lines;
  }

  /// Forgets the lines logged so far.
  void restartLog() {
    m_capture.reset();
    m_capture.emplace();
  }

  /// Options with the given settings.
  static registration::utility::Options options(std::map<std::string, std::string> values) {
    return registration::utility::Options(std::move(values));
  }

  const stdfs::path& folder() const { return m_folder; }

 private:
  stdfs::path m_folder;
  std::optional<install::cpputil::logger::ScopedCapture> m_capture;
};

}  // namespace setupsteps_test
