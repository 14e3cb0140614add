/*
 * Runs a writer against a table of targets and checks both what it reports and what it leaves on
 * disk. For a case that fits the writer's kind, runCase() makes a scratch folder, prepare() puts
 * the target in place and records the expected files and links in a Setup, the writer runs, and
 * the checks compare the result with that Setup. The FIFO and size-limit cases run the writer in a
 * forked child; the others call it directly. restore() undoes a changed working folder and folder
 * permissions before the next case.
 */
#include "support/testing/SafeWriteCases.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "support/testing/ScopedTmpfs.h"
#include "support/testing/ScratchFolder.h"

namespace support::testing {
namespace {

namespace fs = std::filesystem;

// A new value needs a branch in prepare() and a row in kCases; hasExistingFile() and the checks in
// runCase() treat a value they do not list as a regular file with old content.
enum class Target {
  Missing,
  Private,
  ReadOnlyFile,
  OtherUsersFile,
  Link,
  LinkChain,
  LinkLoop,
  DanglingLink,
  RelativeLinkFromElsewhere,
  DevNull,
  Fifo,
  Folder,
  MissingFolder,
  ReadOnlyFolder,
  ReadOnlyFileSystem,
  FullFileSystem,
  SizeLimit,
};

struct WriteCase {
  const char* name;
  Target target;
  bool succeeds;  // for a writer that does not read the target first
};

constexpr WriteCase kCases[] = {
    {"missing file", Target::Missing, true},
    {"regular file of mode 0600", Target::Private, true},
    {"regular file of mode 0444", Target::ReadOnlyFile, true},
    {"another user's file", Target::OtherUsersFile, true},
    {"symbolic link", Target::Link, true},
    {"chain of symbolic links", Target::LinkChain, true},
    {"symbolic link loop", Target::LinkLoop, false},
    {"dangling symbolic link", Target::DanglingLink, true},
    {"relative link used from another working folder", Target::RelativeLinkFromElsewhere, true},
    {"/dev/null", Target::DevNull, true},
    {"FIFO", Target::Fifo, true},
    {"folder", Target::Folder, false},
    {"file in a missing folder", Target::MissingFolder, false},
    {"file in a read-only folder", Target::ReadOnlyFolder, false},
    {"read-only file system", Target::ReadOnlyFileSystem, false},
    {"full file system", Target::FullFileSystem, false},
    {"file-size limit", Target::SizeLimit, false},
};

// The case that uses these ids runs as root, so a writer that replaces the file without restoring
// its owner shows up as owner 0.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr unsigned kChildTimeLimitSeconds = 60;

struct FileStatus {
  unsigned mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const FileStatus&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const FileStatus& status) {
    return out << "mode 0" << std::oct << status.mode << std::dec << ", owner " << status.owner << ':' << status.group;
  }
};

// Follows links, so a link yields the mode and owner of its target. A path that cannot be
// examined, the empty one included, yields all zeros.
FileStatus statusOf(const fs::path& path) {
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {status.st_mode & 07777, status.st_uid, status.st_gid};
}

// How a write run in a child process ended.
enum class ChildEnd { Succeeded, Failed, Died };

// Runs the writer in a child process that a time limit ends, so a writer that hangs fails the case instead of the
// run; with `sizeLimit`, the child's file-size limit is far below the content.
ChildEnd writeInChild(const WriteFunction& write, const fs::path& target, const std::string& content, rlim_t sizeLimit,
                      int drainFd, std::string* drained) {
  std::cout.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(kChildTimeLimitSeconds);
    if (sizeLimit != RLIM_INFINITY) {
      // Past the limit the kernel sends SIGXFSZ, which would kill the child; ignored, it makes the
      // write fail with EFBIG instead, an error the writer can report.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{sizeLimit, sizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::_exit(write(target, content) ? 0 : 1);
  }
  int status = 0;
  // With a FIFO the parent must read while it waits: a writer whose output exceeds the pipe's
  // capacity would otherwise block until the alarm kills it. Without one, drainFd is -1 and a
  // blocking waitpid is enough.
  for (;;) {
    if (drainFd >= 0) {
      // Waits up to 50 ms for data, so the child's exit is noticed soon even if it writes nothing.
      pollfd ready{drainFd, POLLIN, 0};
      ::poll(&ready, 1, 50);
      char chunk[4096];
      for (ssize_t count; (count = ::read(drainFd, chunk, sizeof chunk)) > 0;) drained->append(chunk, count);
    }
    const pid_t ended = ::waitpid(child, &status, drainFd >= 0 ? WNOHANG : 0);
    if (ended == child) break;
    if (ended < 0) return ChildEnd::Died;
  }
  // Bytes written between the last drain and the child's exit are still in the pipe and are
  // collected here.
  if (drainFd >= 0) {
    char chunk[4096];
    for (ssize_t count; (count = ::read(drainFd, chunk, sizeof chunk)) > 0;) drained->append(chunk, count);
  }
  if (!WIFEXITED(status)) return ChildEnd::Died;
  return WEXITSTATUS(status) == 0 ? ChildEnd::Succeeded : ChildEnd::Failed;
}

// Every path under `folder`, relative to it, without following links.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.insert(it->path().lexically_relative(folder).string());
  }
  return names;
}

// One case's folder and what the writer is pointed at.
struct Setup {
  fs::path folder;                 // where no stray file may be left
  fs::path target;                 // the path given to the writer
  fs::path written;                // the file whose content the write sets; empty when it is not a regular file
  std::set<std::string> expected;  // the paths under `folder` after the write
  std::vector<fs::path> links;     // links that must stay links
  std::unique_ptr<ScopedTmpfs> tmpfs;
  fs::path previousWorkingFolder;
  bool skipped = false;
};

void skip(Setup& setup, const WriteCase& c, const char* reason) {
  std::cout << "[ skipped case ] " << c.name << ": " << reason << '\n';
  setup.skipped = true;
}

// Whether the case puts a regular file behind the target.
bool hasExistingFile(Target target) {
  switch (target) {
    case Target::Missing:
    case Target::LinkLoop:
    case Target::DanglingLink:
    case Target::DevNull:
    case Target::Fifo:
    case Target::Folder:
    case Target::MissingFolder:
      return false;
    default:
      return true;
  }
}

// Starts from the plain layout, one file out.txt in the scratch folder, and the cases change only
// the fields that differ. Old content is written before permissions, a remount or a full disk make
// the target hard to write.
Setup prepare(const WriteCase& c, const fs::path& scratch, const std::string& oldContent) {
  Setup s;
  s.folder = scratch;
  s.target = s.written = scratch / "out.txt";
  s.expected = {"out.txt"};
  switch (c.target) {
    case Target::Missing:
      break;
    case Target::Private:
    case Target::ReadOnlyFile:
    case Target::SizeLimit:
      writeText(s.target, oldContent);
      if (c.target == Target::Private) fs::permissions(s.target, fs::perms::owner_read | fs::perms::owner_write);
      if (c.target == Target::ReadOnlyFile) {
        fs::permissions(s.target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      }
      break;
    case Target::OtherUsersFile:
      if (::geteuid() != 0) {
        skip(s, c, "giving a file to another user needs root");
        break;
      }
      writeText(s.target, oldContent);
      fs::permissions(s.target, fs::perms::owner_read | fs::perms::owner_write);
      if (::chown(s.target.c_str(), kOtherUser, kOtherGroup) != 0) skip(s, c, "chown failed");
      break;
    case Target::Link:
    case Target::DanglingLink:
      s.written = scratch / "real.txt";
      if (c.target == Target::Link) writeText(s.written, oldContent);
      fs::create_symlink("real.txt", s.target);
      s.expected = {"out.txt", "real.txt"};
      s.links = {s.target};
      break;
    case Target::LinkChain:
      s.written = scratch / "sub" / "real.txt";
      writeText(s.written, oldContent);
      fs::create_symlink("sub/real.txt", scratch / "one");
      fs::create_symlink(scratch / "one", s.target);
      s.expected = {"out.txt", "one", "sub", "sub/real.txt"};
      s.links = {s.target, scratch / "one"};
      break;
    case Target::LinkLoop:
      fs::create_symlink("other", s.target);
      fs::create_symlink("out.txt", scratch / "other");
      s.written.clear();
      s.expected = {"out.txt", "other"};
      s.links = {s.target, scratch / "other"};
      break;
    case Target::RelativeLinkFromElsewhere:
      s.written = scratch / "real.txt";
      writeText(s.written, oldContent);
      fs::create_directories(scratch / "sub");
      fs::create_directories(scratch / "work");
      fs::create_symlink("../real.txt", scratch / "sub" / "out.txt");
      s.previousWorkingFolder = fs::current_path();
      fs::current_path(scratch / "work");
      s.target = "../sub/out.txt";
      s.expected = {"real.txt", "sub", "sub/out.txt", "work"};
      s.links = {scratch / "sub" / "out.txt"};
      break;
    case Target::DevNull:
      s.target = "/dev/null";
      s.written.clear();
      s.expected = {};
      break;
    case Target::Fifo:
      if (::mkfifo(s.target.c_str(), 0600) != 0) skip(s, c, "mkfifo failed");
      s.written.clear();
      break;
    case Target::Folder:
      fs::create_directory(s.target);
      s.written.clear();
      break;
    case Target::MissingFolder:
      s.target = s.written = scratch / "absent" / "out.txt";
      s.expected = {};
      break;
    case Target::ReadOnlyFolder:
      if (::geteuid() == 0) {
        skip(s, c, "root writes into read-only folders");
        break;
      }
      writeText(s.target, oldContent);
      // Read and search rights stay, so the checks can still list the folder and read the old
      // file; creating, renaming and removing entries is what gets denied.
      fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_exec);
      break;
    case Target::ReadOnlyFileSystem:
    case Target::FullFileSystem:
      // The folder becomes the mounted tmpfs, so the listing covers just that file system. Its 64
      // KiB are used up by fill() only after the old content is in.
      s.folder = scratch / "small";
      s.tmpfs = std::make_unique<ScopedTmpfs>(s.folder, 64 * 1024);
      if (!s.tmpfs->mounted()) {
        skip(s, c, "mounting a small tmpfs needs root");
        break;
      }
      s.target = s.written = s.folder / "out.txt";
      writeText(s.target, oldContent);
      if (c.target == Target::FullFileSystem) s.tmpfs->fill();
      if (c.target == Target::ReadOnlyFileSystem && !s.tmpfs->makeReadOnly()) {
        skip(s, c, "remounting the tmpfs read-only failed");
      }
      break;
  }
  return s;
}

void restore(const Setup& s) {
  if (!s.previousWorkingFolder.empty()) fs::current_path(s.previousWorkingFolder);
  std::error_code ignored;
  // With a tmpfs, folder is the mount itself, perhaps read-only, and its rights were not changed;
  // elsewhere this gives back the write right taken for the read-only folder.
  if (!s.tmpfs) fs::permissions(s.folder, fs::perms::owner_all, ignored);
}

void runCase(const WriteFunction& write, const WrittenBytesFunction& writtenBytes, WriterKind kind,
             const WriteCase& c) {
  // A writer that needs an existing file skips targets without one, except the FIFO when it reads
  // first, because its refusal is what that case tests. With rewritesExistingFile alone, the
  // missing file, the link loop and the FIFO are among those left out, while the 0444 file still
  // runs.
  if ((kind.rewritesExistingFile && !hasExistingFile(c.target) &&
       !(c.target == Target::Fifo && kind.readsBeforeWriting)) ||
      (kind.writesIntoFolders && c.target == Target::Folder)) {
    return;
  }
  SCOPED_TRACE(c.name);
  const std::string& oldContent = kind.oldContent;
  ScratchFolder scratch;
  // Declared after scratch, so the tmpfs it may hold is unmounted before scratch is destroyed.
  const Setup s = prepare(c, scratch.path(), oldContent);
  if (s.skipped) {
    restore(s);
    return;
  }
  bool succeeds = c.succeeds;
  if (c.target == Target::Fifo) succeeds = !kind.readsBeforeWriting;
  if (c.target == Target::MissingFolder) succeeds = kind.createsFolders;
  const std::string content(c.target == Target::SizeLimit ? 1 << 20 : 64, 'n');
  const std::string expectedBytes = writtenBytes ? writtenBytes(content) : content;
  const FileStatus old = statusOf(s.written);

  bool reported = false;
  std::string throughFifo;
  if (c.target == Target::Fifo || c.target == Target::SizeLimit) {
    // The case's own end of the FIFO: the writer's open finds a reader, and what it writes is drained here.
    const int reader = c.target == Target::Fifo ? ::open(s.target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // For plain content, 1048576 bytes give a limit of 524288, so the write fails midway; the
    // floor of 1 keeps the limit above zero when the expected output is 0 or 1 bytes long.
    const rlim_t sizeLimit =
        c.target == Target::SizeLimit ? std::max<rlim_t>(1, expectedBytes.size() / 2) : RLIM_INFINITY;
    // Run in a child because a lowered hard limit cannot be raised again without privilege, and
    // because a writer stuck on the FIFO must not stall the tests.
    const ChildEnd end = writeInChild(write, s.target, content, sizeLimit, reader, &throughFifo);
    if (reader >= 0) ::close(reader);
    EXPECT_NE(end, ChildEnd::Died) << "the writer hung or was killed";
    reported = end == ChildEnd::Succeeded;
  } else {
    reported = write(s.target, content);
  }
  // The checks from here on use EXPECT, not ASSERT, so a failed one does not return early and
  // restore() is still reached.
  EXPECT_EQ(reported, succeeds);

  for (const fs::path& link : s.links) {
    EXPECT_TRUE(fs::is_symlink(link)) << link;
  }
  switch (c.target) {
    case Target::DevNull:
      EXPECT_TRUE(fs::is_character_file("/dev/null"));
      break;
    case Target::Fifo:
      EXPECT_TRUE(fs::is_fifo(s.target));
      // A writer that reads first must refuse the FIFO, so not a single byte may come through.
      EXPECT_EQ(throughFifo, succeeds ? expectedBytes : std::string());
      break;
    case Target::Folder:
      EXPECT_TRUE(fs::is_directory(s.target));
      EXPECT_TRUE(fs::is_empty(s.target));
      break;
    case Target::LinkLoop:
      break;
    case Target::MissingFolder:
      if (!succeeds) {
        EXPECT_FALSE(fs::exists(s.target.parent_path()));
        break;
      }
      EXPECT_EQ(readText(s.written), expectedBytes);
      break;
    default:
      EXPECT_EQ(readText(s.written), succeeds ? expectedBytes : oldContent);
      if (c.target == Target::Missing || c.target == Target::DanglingLink) {
        // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
        // mask of 022 a new file should have mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(statusOf(s.written).mode, 0666u & ~mask);
      } else {
        EXPECT_EQ(statusOf(s.written), old) << "mode, owner or group changed";
      }
      break;
  }
  if (c.target != Target::DevNull) {
    std::set<std::string> expected = s.expected;
    // The file that used up the space stays in the folder and is no stray.
    if (c.target == Target::FullFileSystem) expected.insert(".filler");
    if (c.target == Target::MissingFolder && succeeds) expected = {"absent", "absent/out.txt"};
    EXPECT_EQ(filesUnder(s.folder), expected) << "a stray file is left, or a file is gone";
  }
  restore(s);
}

}  // namespace

void expectSafeWrites(const WriteFunction& write, const WrittenBytesFunction& writtenBytes, WriterKind kind) {
  for (const WriteCase& c : kCases) {
    runCase(write, writtenBytes, kind, c);
  }
}

}  // namespace support::testing
