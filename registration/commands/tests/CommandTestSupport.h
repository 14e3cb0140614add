#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvregistration_utility/Options.h"
#include "support/testing/ScratchFolder.h"

namespace setupsteps_test {

namespace stdfs = std::filesystem;
using Keys = registration::utility::Options::Keys;

inline std::u16string u16(const std::string& text) { return fl::i18n::utf8_to_ustring(text); }
inline std::u16string u16(const stdfs::path& path) { return fl::i18n::utf8_to_ustring(path.string()); }

using support::testing::writeText;

/// The whole contents of a file; fails the test when it cannot be read.
inline std::string readFile(const stdfs::path& file) {
  EXPECT_TRUE(std::ifstream(file).is_open()) << file;
  return support::testing::readText(file);
}

/// Makes `link` a symbolic link to a new file of mode 0600 beside it that holds `text`; returns that file.
inline stdfs::path privateFileBehindLink(const stdfs::path& link, const std::string& text) {
  const stdfs::path file = link.parent_path() / (link.filename().string() + ".private");
  writeText(file, text);
  stdfs::permissions(file, stdfs::perms::owner_read | stdfs::perms::owner_write);
  stdfs::create_symlink(file.filename(), link);
  return file;
}

/// Expects a writer to have kept the link of privateFileBehindLink and the mode of its file, which now holds `text`.
inline void expectPrivateFileBehindLink(const stdfs::path& link, const stdfs::path& file, const std::string& text) {
  EXPECT_TRUE(stdfs::is_symlink(link)) << link;
  EXPECT_EQ(readFile(file), text);
  EXPECT_EQ(stdfs::status(file).permissions() & stdfs::perms::all,
            stdfs::perms::owner_read | stdfs::perms::owner_write);
}

/// A shell script that the tests run as one of the product's executables.
inline void writeScript(const stdfs::path& file, const std::string& body) {
  writeText(file, "#!/bin/sh\n" + body + "\n");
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

/// Every entry below `root` with its contents (files) or "<folder>", for checking that nothing changed there.
inline std::map<std::string, std::string> folderSnapshot(const stdfs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
    entries[stdfs::relative(entry.path(), root).string()] =
        entry.is_regular_file() ? readFile(entry.path()) : std::string("<folder>");
  }
  return entries;
}

/// `base` combined with every setting of the operating-system switch and the user's shortcut and task choices.
inline std::vector<std::map<std::string, std::string>> withEveryOSChoice(
    const std::map<std::string, std::string>& base) {
  const char* const flags[] = {Keys::skipOSCommands, Keys::desktopShortcutSelected, Keys::startMenuShortcutSelected,
                               Keys::startupAcceleratorTaskSelected};
  std::vector<std::map<std::string, std::string>> settings;
  for (unsigned bits = 0; bits < (1u << std::size(flags)); ++bits) {
    std::map<std::string, std::string> values = base;
    for (std::size_t i = 0; i < std::size(flags); ++i) {
      values[flags[i]] = (bits >> i) & 1u ? "true" : "false";
    }
    settings.push_back(std::move(values));
  }
  return settings;
}

/// A fresh temporary folder, removed with everything in it, and the installer log captured while the test runs.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override { m_capture.emplace(); }
  void TearDown() override { m_capture.reset(); }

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

  const stdfs::path& folder() const { return m_folder.path(); }

 private:
  support::testing::ScratchFolder m_folder{"setupsteps_"};
  std::optional<install::cpputil::logger::ScopedCapture> m_capture;
};

/// A command test with an empty support-package root in its temporary folder.
class SupportPackageTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_root = folder() / "sp";
    stdfs::create_directories(m_root);
  }

  /// Options that name the support-package root.
  registration::utility::Options spOptions() const { return options({{Keys::supportPackageRoot, m_root.string()}}); }

  stdfs::path m_root;
};

/// A command test with a small installed product in its temporary folder, for steps that must leave it as it was.
class InstalledProductTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_product = folder() / "korven";
    writeText(m_product / "bin" / "tuxamd64" / "korven", "#!/bin/sh\n");
    writeText(m_product / "toolbox" / "local" / "pathdef.kv", "toolbox/korven\n");
    stdfs::create_directories(folder() / "links");
  }

  /// Settings that name the product's folders.
  std::map<std::string, std::string> productSettings() const {
    return {{Keys::korvenRoot, m_product.string()},
            {Keys::supportPackageRoot, (m_product / "sp").string()},
            {Keys::microServiceInstallRoot, m_product.string()},
            {Keys::symlinkPath, (folder() / "links").string()}};
  }

  /// Runs `steps` and expects the temporary folder and the installation log to be as they were.
  void expectNoChange(const std::function<void()>& steps) {
    const std::map<std::string, std::string> before = folderSnapshot(folder());
    steps();
    EXPECT_EQ(folderSnapshot(folder()), before);
    EXPECT_TRUE(logLines().empty());
  }

  stdfs::path m_product;
};

/// The header of the generated metadata files.
inline constexpr const char* kMetadataHeader = "# This file was autogenerated\n# DO NOT MODIFY\n#\n";

}  // namespace setupsteps_test
