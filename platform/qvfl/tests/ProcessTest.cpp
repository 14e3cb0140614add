/*
 * Runs real /bin/sh children through the process class and checks what a caller can observe: exit
 * codes, start failures, redirected output, detachment and inherited descriptors. Tests whose
 * child outlives or bypasses exit_status() have the script leave a file and poll for it with an
 * upper time limit. File names carry the test's process id, so runs at the same time do not
 * collide.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "qvfl/process.h"

namespace {

namespace proc = foundation::core::process;

// Returned by value, so a test can change its own copy without affecting another.
proc::context quiet() {
  proc::context ctx;
  ctx.std_out(proc::discard{}).std_err(proc::discard{}).create_no_window(true);
  return ctx;
}

TEST(Process, ExitStatusIsReported) {
  struct Case {
    const char* script;
    int status;
  };
  // The last script kills its own shell: `$$` is the shell's pid and signal 9 gives 128 + 9 = 137.
  const Case cases[] = {
      {"exit 0", 0}, {"exit 1", 1}, {"echo noise; echo more >&2; exit 7", 7}, {"kill -9 $$", 128 + 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    proc::context ctx = quiet();
    ctx.detached_process(false);
    proc::process child(proc::command{"/bin/sh", {"-c", c.script}}, ctx);
    EXPECT_EQ(child.exit_status(), c.status);
  }
}

TEST(Process, MissingProgramIsAnInitError) {
  // The failure has to surface in the constructor, since no call follows it here.
  EXPECT_THROW(proc::process(proc::command{"/nonexistent/tool", {}}, quiet()), proc::process_init_error);
}

TEST(Process, OutputGoesToTheChosenFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qvfl_out_" + std::to_string(::getpid()));
  proc::context ctx;
  // Both streams must share one file position; if each wrote from its own start, "err" would
  // overwrite "out".
  ctx.std_out(proc::overwrite_file{file.string()}).std_err(proc::merge_with_stdout{});
  EXPECT_EQ(proc::process(proc::command{"/bin/sh", {"-c", "echo out; echo err >&2"}}, ctx).exit_status(), 0);
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), "out\nerr\n");
  std::filesystem::remove(file);
}

TEST(Process, DetachedChildRunsOnAfterRelease) {
  const std::filesystem::path marker =
      std::filesystem::temp_directory_path() / ("qvfl_marker_" + std::to_string(::getpid()));
  {
    proc::process child(proc::command{"/bin/sh", {"-c", "sleep 0.2; touch '" + marker.string() + "'"}}, quiet());
    child.detach();
  }
  // Polls for up to 100 * 50 ms = 5 s, well beyond the child's 0.2 s sleep, because a detached
  // child cannot be waited for.
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
  std::filesystem::remove(marker);
}

TEST(Process, ChildSeesNoOpenDescriptorOfTheParent) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvfl_fds_" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  const std::filesystem::path secret = folder / "secret";
  // Opened without close-on-exec, as a careless library would.
  const int descriptor = ::open(secret.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(descriptor, 0);
  for (const bool detached : {false, true}) {
    SCOPED_TRACE(detached ? "detached" : "waited for");
    const std::filesystem::path answer = folder / (detached ? "detached" : "waited");
    // The shell looks for the descriptor number in its own /proc entry. It writes to a ".tmp" file
    // and renames it, so the polling below cannot see an answer that exists but is still empty.
    const std::string script = "if [ -e /proc/$$/fd/" + std::to_string(descriptor) +
                               " ]; then echo open; else echo closed; fi > '" + answer.string() + ".tmp' && mv '" +
                               answer.string() + ".tmp' '" + answer.string() + "'";
    // The context returned by reference belongs to the temporary from quiet(), which lives until
    // this full expression ends, after the constructor has returned.
    proc::process child(proc::command{"/bin/sh", {"-c", script}}, quiet().detached_process(detached));
    if (detached) {
      child.detach();
    } else {
      EXPECT_EQ(child.exit_status(), 0);
    }
    // Waits up to 200 * 10 ms = 2 s for the detached child; after a successful exit_status() the
    // file is already there.
    for (int i = 0; i < 200 && !std::filesystem::exists(answer); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ostringstream text;
    text << std::ifstream(answer).rdbuf();
    EXPECT_EQ(text.str(), "closed\n");
  }
  ::close(descriptor);
  std::filesystem::remove_all(folder);
}

}  // namespace
