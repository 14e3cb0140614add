/*
 * Checks that identifiers do not repeat when many threads create them at once, nor between a
 * parent process and its forked child. The first test gathers the output of all its threads and
 * looks for equal neighbours after sorting. The second creates an identifier on each side of a
 * fork and brings the child's raw bytes back through a pipe.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "ident/krotag/KrotagText.h"

namespace krotag {
namespace {

TEST(KrotagConcurrencyTest, ManyThreadsCreateDistinctIdentifiers) {
  constexpr int kThreads = 16;
  constexpr int kPerThread = 20000;
  std::vector<std::vector<Krotag>> perThread(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread fills only its own vector, and the outer one is never resized while they run, so
    // no lock is needed.
    threads.emplace_back([&made = perThread[t], t] {
      made.reserve(kPerThread);
      for (int i = 0; i < kPerThread; ++i) {
        made.push_back(createKrotag(Domain::Chartwise, static_cast<std::uint16_t>(t), 0));
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::vector<Krotag> all;
  for (const auto& made : perThread) {
    all.insert(all.end(), made.begin(), made.end());
  }
  std::sort(all.begin(), all.end());
  const auto duplicate = std::adjacent_find(all.begin(), all.end());
  // The message is evaluated only when the expectation fails, so the end iterator is not
  // dereferenced on success.
  EXPECT_EQ(duplicate, all.end()) << "duplicate " << toString(*duplicate);
}

// Without reseeding, parent and child would both continue the parent's countdown with the same value.
TEST(KrotagConcurrencyTest, ForkedChildDoesNotRepeatParentIdentifiers) {
  // Seeds this thread's generator before the fork, so that the child inherits a state it could
  // repeat.
  createKrotag(Domain::Blockwave, 0, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const Krotag made = createKrotag(Domain::Blockwave, 0, 0);
    const bool written = write(pipeEnds[1], getRaw(made).data(), 16) == 16;
    // _exit ends the child at once, without going on to further tests or flushing output buffers
    // copied from the parent.
    _exit(written ? 0 : 1);
  }
  const Krotag inParent = createKrotag(Domain::Blockwave, 0, 0);
  std::array<std::uint8_t, 16> raw{};
  ASSERT_EQ(read(pipeEnds[0], raw.data(), raw.size()), 16);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  const Krotag inChild = createKrotagFromRaw(raw);
  // Entropy is compared and not the whole identifier, because a second passing between the two
  // creations would make the identifiers differ even with a repeated entropy value.
  EXPECT_NE(getEntropyPair(inChild).second, getEntropyPair(inParent).second) << toString(inChild);
}

}  // namespace
}  // namespace krotag
