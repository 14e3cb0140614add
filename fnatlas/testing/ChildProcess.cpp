/*
 * Runs a function in a forked child whose standard error comes back through a pipe, so that code
 * which ends the process can be tested.
 */
#include "fnatlas/testing/ChildProcess.h"

#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

namespace fnatlas::testing {

ChildResult runInChild(const std::function<void()>& body, const std::optional<std::string>& noTerminate) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return {};
  }
  // Text still buffered at the fork would be copied into the child and could appear twice.
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[1]);
    if (noTerminate) {
      ::setenv("FNATLAS_NO_TERMINATE", noTerminate->c_str(), 1);
    } else {
      ::unsetenv("FNATLAS_NO_TERMINATE");
    }
    body();
    std::_Exit(200);
  }
  ::close(pipeEnds[1]);
  ChildResult result;
  char buffer[4096];
  // Reads to the end before waiting, since a child facing a full pipe would block.
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    result.standardError.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace fnatlas::testing
