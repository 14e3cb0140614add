#include "support/testing/SafeWriteCases.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

namespace support::testing {
namespace {

namespace fs = std::filesystem;

enum class Target { Missing, Private, Link, DanglingLink, DevNull, Folder, ReadOnlyFolder, FullFileSystem, SizeLimit };

struct WriteCase {
  const char* name;
  Target target;
  bool succeeds;
};

constexpr WriteCase kCases[] = {
    {"missing file", Target::Missing, true},
    {"regular file of mode 0600", Target::Private, true},
    {"symbolic link", Target::Link, true},
    {"dangling symbolic link", Target::DanglingLink, true},
    {"/dev/null", Target::DevNull, true},
    {"folder", Target::Folder, false},
    {"file in a read-only folder", Target::ReadOnlyFolder, false},
    {"full file system", Target::FullFileSystem, false},
    {"file-size limit", Target::SizeLimit, false},
};

const std::string kOld = "old content\n";

unsigned modeOf(const fs::path& path) {
  struct stat status{};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Runs the writer in a child process whose file-size limit is far below the content.
bool writeUnderSizeLimit(const WriteFunction& write, const fs::path& target, const std::string& content) {
  std::cout.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(write(target, content) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files in `folder` that a writer left behind besides `expected`.
std::vector<std::string> strayFiles(const fs::path& folder, const std::vector<std::string>& expected) {
  std::vector<std::string> stray;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) stray.push_back(name);
  }
  return stray;
}

void runCase(const WriteFunction& write, const WrittenBytesFunction& writtenBytes, const WriteCase& c) {
  SCOPED_TRACE(c.name);
  ScratchFolder scratch;
  fs::path folder = scratch.path();
  fs::path target = folder / "out.txt";
  fs::path written = target;  // the file whose content the write must set
  std::vector<std::string> expected = {"out.txt"};
  const std::string content(c.target == Target::FullFileSystem || c.target == Target::SizeLimit ? 1 << 20 : 64, 'n');
  bool mounted = false;

  switch (c.target) {
    case Target::Missing:
      expected = {};
      break;
    case Target::Private:
      writeText(target, kOld);
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
      break;
    case Target::Link:
    case Target::DanglingLink:
      written = folder / "real.txt";
      if (c.target == Target::Link) writeText(written, kOld);
      fs::create_symlink("real.txt", target);
      expected = {"out.txt", "real.txt"};
      break;
    case Target::DevNull:
      target = written = "/dev/null";
      break;
    case Target::Folder:
      fs::create_directory(target);
      break;
    case Target::ReadOnlyFolder:
      if (::geteuid() == 0) {
        std::cout << "[ skipped case ] " << c.name << ": root writes into read-only folders\n";
        return;
      }
      writeText(target, kOld);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      break;
    case Target::FullFileSystem:
      folder /= "small";
      fs::create_directory(folder);
      if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::cout << "[ skipped case ] " << c.name << ": mounting a small tmpfs needs root\n";
        return;
      }
      mounted = true;
      target = written = folder / "out.txt";
      writeText(target, kOld);
      break;
    case Target::SizeLimit:
      writeText(target, kOld);
      break;
  }

  const unsigned oldMode = modeOf(written);
  const bool reported =
      c.target == Target::SizeLimit ? writeUnderSizeLimit(write, target, content) : write(target, content);
  EXPECT_EQ(reported, c.succeeds);

  switch (c.target) {
    case Target::DevNull:
      EXPECT_TRUE(fs::is_character_file("/dev/null"));
      break;
    case Target::Folder:
      EXPECT_TRUE(fs::is_directory(target));
      EXPECT_TRUE(fs::is_empty(target));
      break;
    default:
      if (c.target == Target::Link || c.target == Target::DanglingLink) {
        EXPECT_TRUE(fs::is_symlink(target));
      }
      if (c.succeeds) {
        EXPECT_EQ(readText(written), writtenBytes ? writtenBytes(content) : content);
      } else {
        EXPECT_EQ(readText(written), kOld);
      }
      if (c.target != Target::Missing && c.target != Target::DanglingLink) {
        EXPECT_EQ(modeOf(written), oldMode);
      } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(modeOf(written), 0666u & ~mask);
      }
      break;
  }
  if (c.target == Target::Missing) expected = {"out.txt"};
  if (c.target != Target::DevNull) {
    EXPECT_EQ(strayFiles(folder, expected), std::vector<std::string>{});
  }
  if (c.target == Target::ReadOnlyFolder) {
    fs::permissions(folder, fs::perms::owner_all);
  }
  if (mounted) {
    ::umount(folder.c_str());
  }
}

}  // namespace

void expectSafeWrites(const WriteFunction& write, const WrittenBytesFunction& writtenBytes) {
  for (const WriteCase& c : kCases) {
    runCase(write, writtenBytes, c);
  }
}

}  // namespace support::testing
