/*
 * Starts a child process with `posix_spawn` and collects its exit status. The `context` setters
 * store the options, and the `process` constructor turns them into file actions and attributes.
 * Afterwards `m_done` tells whether the child still needs waiting for: `exit_status` waits in
 * place, while `detach` and the destructor leave that to a background thread.
 */
#include "qvfl/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace foundation::core::process {
namespace {

// Owns the spawn settings for the life of one start.
class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

// Translates one redirection into a file action on `fd`; inheriting adds none, so the parent's
// stream stays.
struct Redirect {
  posix_spawn_file_actions_t& actions;
  int fd;

  void operator()(const inherit_from_parent&) const {}
  void operator()(const overwrite_file& file) const { open(file.path, O_WRONLY | O_CREAT | O_TRUNC); }
  void operator()(const append_to_file& file) const { open(file.path, O_WRONLY | O_CREAT | O_APPEND); }
  void operator()(const discard&) const { open("/dev/null", O_WRONLY); }
  void operator()(const merge_with_stdout&) const { posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, fd); }

  void open(const std::string& path, int flags) const {
    // The file is opened during the spawn, not here, and the process's umask narrows the mode
    // 0666.
    posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), flags, 0666);
  }
};

// Waits on a detached thread, so the caller does not block and the ended child does not remain a
// zombie.
void reapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

context& context::std_out(output_redirection target) {
  m_stdOut = std::move(target);
  return *this;
}

context& context::std_err(error_redirection target) {
  m_stdErr = std::move(target);
  return *this;
}

context& context::detached_process(bool detached) {
  m_detached = detached;
  return *this;
}

context& context::create_no_window(bool) { return *this; }

process::process(const command& cmd, const context& ctx) {
  SpawnSettings settings;
  // File actions run in the order they are added. Standard output must come first, because merging
  // standard error duplicates whatever descriptor 1 is at that moment.
  std::visit(Redirect{settings.actions, STDOUT_FILENO}, ctx.std_out());
  std::visit(Redirect{settings.actions, STDERR_FILENO}, ctx.std_err());
  // The child sees only its three standard streams, never the parent's log or private files.
  if (const int error = ::posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1); error != 0) {
    throw process_init_error("Cannot start " + cmd.program + ": " + std::strerror(error));
  }
  if (ctx.detached_process()) {
    // A new session separates the child from the parent's controlling terminal.
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSID);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(cmd.program.c_str()));
  for (const std::string& argument : cmd.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  // The argument array must end with a null pointer.
  argv.push_back(nullptr);
  // `posix_spawn` does not search PATH, and it returns the error number instead of setting
  // `errno`.
  const int error =
      ::posix_spawn(&m_pid, cmd.program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ);
  if (error != 0) {
    throw process_init_error("Cannot start " + cmd.program + ": " + std::strerror(error));
  }
}

process::~process() {
  if (!m_done) {
    reapInBackground(m_pid);
  }
}

int process::exit_status() {
  if (!m_done) {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0) {
      // A signal can interrupt the wait, which is then repeated; other errors are thrown.
      if (errno != EINTR) {
        throw std::runtime_error(std::string("Cannot wait for child process: ") + std::strerror(errno));
      }
    }
    m_done = true;
    // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return m_status;
}

void process::detach() {
  if (!m_done) {
    // Set so that the destructor does not start a second wait for the same child.
    m_done = true;
    reapInBackground(m_pid);
  }
}

}  // namespace foundation::core::process
