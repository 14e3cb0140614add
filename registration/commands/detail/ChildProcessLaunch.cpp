/*
 * Starts child processes with their output discarded, either waiting for the exit status or
 * letting the child run on by itself, and turns a failed start into a false result. Both launch
 * functions build their context and command through the same two helpers. launchWhenPresent stands
 * in front of either one: it checks the path and then runs the launch that the caller supplies.
 */
#include "registration/commands/detail/ChildProcessLaunch.h"

#include "qvfl/process.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {
namespace {

namespace process = foundation::core::process;

process::context quietContext() {
  process::context context;
  context.std_out(process::discard{});
  context.std_err(process::discard{});
  return context;
}

// Converts the path to the narrow string the process library takes; the arguments go along as
// separate elements, so one that contains spaces stays a single argument.
process::command commandFor(const fl::filesystem::upath& executable, const std::vector<std::string>& arguments) {
  return process::command{fl::i18n::to_string(executable.string()), arguments};
}

}  // namespace

bool launchWaited(const fl::filesystem::upath& executable, const std::vector<std::string>& arguments,
                  const WaitedLaunchTexts& texts, const LogLine& log) {
  log(std::u16string(texts.start));
  try {
    process::context context = quietContext();
    const process::command command = commandFor(executable, arguments);
    context.detached_process(false);
    context.create_no_window(true);
    process::process child(command, context);
    // Blocks until the child ends, so the calling command makes no progress in the meantime.
    const int status = child.exit_status();
    if (status == 0) {
      log(std::u16string(texts.success));
    } else {
      log(std::u16string(texts.failure) + u" Error Code: " + fl::i18n::to_ustring(std::to_string(status)));
    }
    // True means that the child was started and waited for, not that it succeeded: exit status 3
    // logs the failure text with " Error Code: 3" and still ends here.
    return true;
  } catch (const std::exception& error) {
    log(std::u16string(texts.failure) + u":" + fl::i18n::utf8_to_ustring(error.what()));
    return false;
  } catch (...) {
    // Nothing of a failed launch may reach the installer; the failure text is the report.
    log(std::u16string(texts.failure));
    return false;
  }
}

bool launchDetached(const fl::filesystem::upath& executable, const std::vector<std::string>& arguments) {
  process::context context = quietContext();
  const process::command command = commandFor(executable, arguments);
  context.create_no_window(true);
  try {
    process::process child(command, context);
    child.detach();
  } catch (const process::process_init_error&) {
    return false;
  }
  return true;
}

void launchWhenPresent(const fl::filesystem::upath& executable, std::u16string_view name,
                       const std::function<void()>& launch, const LogLine& log) {
  // The empty test comes first, so the file system is not asked about an empty path; both cases
  // end in the same log line.
  if (!executable.empty() && fl::filesystem::exists(executable)) {
    launch();
  } else {
    log(std::u16string(name) + u" does not exist");
  }
}

}  // namespace registration::commands::detail
