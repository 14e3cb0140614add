/*
 * Exercises the reading, creation and replacement of the machine id file in a per-user folder
 * supplied by the fixture. The tests call readOrCreateMachineId directly, which keeps no result
 * between calls, so each call goes back to the file. They put a given state on disk, make the
 * call, then compare the returned id with what the file holds. The last test repeats this with
 * eight forked processes racing for the same file.
 */
#include "ident/userident/detail/MachineIdFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ident/userident/tests/UserFolderFixture.h"
#include "qvi18n/i18n.h"
#include "support/EscapeControlCharacters.h"
#include "support/testing/BoundedReadCases.h"

namespace userident::detail {
namespace {

// 8-4-4-4-12 lower-case hexadecimal digits, version digit 4 at position 15 and variant 8, 9, a or b at 20.
bool isVersion4Uuid(const std::string& text) {
  static const std::regex kForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  // The whole text has to match, so an id still carrying its line end is rejected.
  return std::regex_match(text, kForm);
}

class MachineIdFileTest : public UserFolderFixture {};

struct LifecycleCase {
  const char* what;
  std::optional<std::string> initialContents;  // nullopt: no file
  std::optional<std::string> expectedId;       // nullopt: a new UUID, written back
};

// A stored id is accepted in either case because its digits are tested with isxdigit, while a new
// one is written in lower case. The line ending in " x" has 38 characters and fails the length
// check of 36. The last two cases exceed the reader's bound of 1024 bytes.
const LifecycleCase kLifecycleCases[] = {
    {"missing file", std::nullopt, std::nullopt},
    {"empty file", "", std::nullopt},
    {"only a line end", "\n", std::nullopt},
    {"a UUID", "0f1e2d3c-4b5a-4968-8776-655443322110\n", "0f1e2d3c-4b5a-4968-8776-655443322110"},
    {"upper-case digits", "0F1E2D3C-4B5A-4968-8776-655443322110\n", "0F1E2D3C-4B5A-4968-8776-655443322110"},
    {"no line end", "0f1e2d3c-4b5a-4968-8776-655443322110", "0f1e2d3c-4b5a-4968-8776-655443322110"},
    {"only the first line counts", "0f1e2d3c-4b5a-4968-8776-655443322110\nsecond\n",
     "0f1e2d3c-4b5a-4968-8776-655443322110"},
    {"text that is not an id", "not a uuid at all\n", std::nullopt},
    {"an id with more on its line", "0f1e2d3c-4b5a-4968-8776-655443322110 x\n", std::nullopt},
    {"an id on the second line", "\n0f1e2d3c-4b5a-4968-8776-655443322110\n", std::nullopt},
    {"NUL bytes left by a crash", std::string(4096, '\0'), std::nullopt},
    {"a first line past the bound", std::string(2048, 'a') + "\n", std::nullopt},
};

TEST_F(MachineIdFileTest, Lifecycle) {
  for (const LifecycleCase& c : kLifecycleCases) {
    SCOPED_TRACE(c.what);
    // Removing the whole folder keeps one case's file from deciding the next, and makes the
    // missing-file case create the folder as well.
    std::filesystem::remove_all(idFolder());
    if (c.initialContents) {
      writeIdFile(*c.initialContents);
    }
    const std::string id = readOrCreateMachineId();
    if (c.expectedId) {
      EXPECT_EQ(id, *c.expectedId);
      EXPECT_EQ(readIdFile(), *c.initialContents) << "an existing id is never rewritten";
    } else {
      EXPECT_TRUE(isVersion4Uuid(id)) << id;
      EXPECT_EQ(readIdFile(), id + "\n");
      EXPECT_EQ(readOrCreateMachineId(), id) << "the written id is kept";
    }
    // Nothing but the id file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(idFolder()), {}), 1);
  }
}

TEST_F(MachineIdFileTest, FilesThatCannotHoldAnIdAreRefusedAtOnce) {
  // Each is read without blocking or growing; a regular file is then replaced, anything else is left alone.
  support::testing::expectBoundedReads(idFile(), std::uint64_t{1} << 30, [&] {
    // Records what was there before the call: only a regular file is expected to hold the new id
    // afterwards, while for anything else a new UUID is enough.
    const bool regular = std::filesystem::is_regular_file(idFile());
    const std::string id = readOrCreateMachineId();
    return isVersion4Uuid(id) && (!regular || readIdFile() == id + "\n");
  });
}

TEST_F(MachineIdFileTest, ReplacingAFileWithoutAnIdKeepsItsOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "giving a file to another user needs root";
  }
  // 64 bytes stay within the 1024-byte bound, so it is the form check that rejects this content,
  // and the existing file then goes through replaceFileWithoutId.
  writeIdFile(std::string(64, '\0'));
  ASSERT_EQ(::chown(idFile().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(idFile().c_str(), 0600), 0);
  const std::string id = readOrCreateMachineId();
  EXPECT_TRUE(isVersion4Uuid(id)) << id;
  EXPECT_EQ(readIdFile(), id + "\n");
  // A file newly created by root would belong to root, so finding user 65534 shows that the owner
  // was carried over to the replacement.
  struct stat status{};
  ASSERT_EQ(::stat(idFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(MachineIdFileTest, NewIdsDiffer) {
  const std::string first = readOrCreateMachineId();
  // With the file still there, the second call would return the stored id.
  std::filesystem::remove(idFile());
  EXPECT_NE(readOrCreateMachineId(), first);
}

TEST_F(MachineIdFileTest, PathIsBelowTheUserFolder) {
  // The call with false has to come first, since the one with true creates the folder whose
  // absence is checked in between.
  EXPECT_EQ(fl::i18n::to_string(getMachineIdFilePath(false).string()), idFile().string());
  EXPECT_FALSE(std::filesystem::exists(idFolder())) << "reading never creates the folder";
  EXPECT_EQ(fl::i18n::to_string(getMachineIdFilePath(true).string()), idFile().string());
  EXPECT_TRUE(std::filesystem::is_directory(idFolder()));
}

TEST_F(MachineIdFileTest, UnwritableUserFolderKeepsTheIdInMemory) {
  // A regular file where the per-user folder should be: no folder can be created below it.
  const std::filesystem::path blocked = m_userFolder / "blocked";
  support::testing::writeText(blocked, "x");
  setenv(foundation::paths::kUserFolderVariable, blocked.c_str(), 1);
  EXPECT_TRUE(getMachineIdFilePath(true).empty());
  std::string id;
  // The empty path makes readOrCreateMachineId return its new UUID before it tries to write.
  EXPECT_NO_THROW(id = readOrCreateMachineId());
  EXPECT_TRUE(isVersion4Uuid(id)) << id;
}

TEST_F(MachineIdFileTest, UnwritableIdFolderKeepsTheIdInMemory) {
  // The id file's name is taken by a folder: the new id cannot be put in place.
  std::filesystem::create_directories(idFile());
  // Should the call reach replaceFileWithoutId, the folder fails the regular-file check there, so
  // its three attempts end without a write and the new id is returned.
  std::string id;
  EXPECT_NO_THROW(id = readOrCreateMachineId());
  EXPECT_TRUE(isVersion4Uuid(id)) << id;
  EXPECT_TRUE(std::filesystem::is_directory(idFile()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(idFolder()), {}), 1) << "temporary file removed";
}

// Processes starting at once on a fresh per-user folder, or on an id file left empty, all end with one id: the
// one in the file.
TEST_F(MachineIdFileTest, ProcessesStartingAtOnceAgreeOnOneId) {
  constexpr int kProcesses = 8;
  // Without a file the processes race in createFileOnce; with one of the other contents they
  // compete for the lock in replaceFileWithoutId.
  const std::optional<std::string> kInitialContents[] = {std::nullopt, "", "\n", std::string(4096, '\0')};
  for (const std::optional<std::string>& initial : kInitialContents) {
    SCOPED_TRACE(initial ? "id file holding '" + support::escapeControlCharacters(*initial) + "'"
                         : std::string("fresh per-user folder"));
    std::filesystem::remove_all(idFolder());
    if (initial) {
      writeIdFile(*initial);
    }
    // The first pipe is a starting gate on which nothing is ever written; the second collects one
    // line from each child.
    int start[2];
    int results[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The read below sees the end of the pipe only when no process holds the write end, so a
        // child keeping its own copy would wait forever.
        close(start[1]);
        char go;
        const bool started = read(start[0], &go, 1) == 0;  // the parent closes its end: all start together
        const std::string line = readOrCreateMachineId() + "\n";
        // A line is 37 bytes, within the size POSIX writes to a pipe atomically, so lines from
        // different children cannot interleave.
        const bool written = write(results[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
        // Leaves at once, so the child neither continues the parent's loop nor runs the test
        // program's exit handlers.
        _exit(started && written ? 0 : 1);
      }
      children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    // The reading loop ends only when all write ends are closed, including the parent's own.
    close(results[1]);
    std::string reported;
    char buffer[512];
    for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) {
      reported.append(buffer, static_cast<std::size_t>(n));
    }
    close(results[0]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> ids;
    std::istringstream lines(reported);
    int count = 0;
    for (std::string id; std::getline(lines, id); ++count) {
      ids.insert(id);
    }
    // The set merges equal ids, so the line count is what proves that all eight children reported.
    EXPECT_EQ(count, kProcesses);
    // Stops here on an empty set, which the dereference of begin() below could not handle.
    ASSERT_EQ(ids.size(), 1u) << reported;
    EXPECT_TRUE(isVersion4Uuid(*ids.begin())) << *ids.begin();
    EXPECT_EQ(readIdFile(), *ids.begin() + "\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(idFolder()), {}), 1) << "no temporary file left";
  }
}

}  // namespace
}  // namespace userident::detail
