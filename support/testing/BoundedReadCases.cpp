/*
 * Checks that a reader copes with files that block, never end or are too large. For each case the
 * parent puts the file in place, forks, and lets the child call the reader under an alarm; the
 * child's exit code carries the answer back, and death by a signal counts as a hang.
 */
#include "support/testing/BoundedReadCases.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include <gtest/gtest.h>

namespace support::testing {
namespace {

namespace fs = std::filesystem;

enum class Source { Fifo, DevZero, Oversized };

struct ReadCase {
  const char* name;
  Source source;
};

constexpr ReadCase kCases[] = {
    {"FIFO without a writer", Source::Fifo},
    {"link to /dev/zero", Source::DevZero},
    {"oversized file", Source::Oversized},
};

constexpr unsigned kTimeLimitSeconds = 30;

bool place(Source source, const fs::path& file, std::uint64_t oversizedBytes) {
  std::error_code ignored;
  // A leftover would make mkfifo and symlink fail with EEXIST; for a link, remove takes the link
  // and not what it points to.
  fs::remove(file, ignored);
  fs::create_directories(file.parent_path(), ignored);
  switch (source) {
    case Source::Fifo:
      return ::mkfifo(file.c_str(), 0600) == 0;
    case Source::DevZero:
      return ::symlink("/dev/zero", file.c_str()) == 0;
    case Source::Oversized: {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      // ftruncate only sets the length, so on a file system with sparse files even a huge size
      // takes next to no space.
      const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(oversizedBytes)) == 0;
      if (fd >= 0) ::close(fd);
      return sized;
    }
  }
  return false;
}

}  // namespace

void expectBoundedReads(const fs::path& file, std::uint64_t oversizedBytes, const ReadFunction& read) {
  for (const ReadCase& c : kCases) {
    if (c.source == Source::Oversized && oversizedBytes == 0) {
      continue;
    }
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(place(c.source, file, oversizedBytes));
    // Keeps the child from inheriting buffered text that could then be printed twice.
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(kTimeLimitSeconds);
      ::_exit(read() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the reader hung or was killed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader did not handle the file as it should";
    std::error_code ignored;
    fs::remove(file, ignored);
  }
}

}  // namespace support::testing
