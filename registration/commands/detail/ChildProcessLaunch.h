#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registration/commands/detail/FailureLog.h"
#include "qvfoundation_filesystem/basic_path.h"

/// The two ways the launch commands start one of the product's executables: without a window, with
/// its output thrown away, from the given path (never through a shell or a search of PATH) and with
/// the given arguments, which never include the program itself.
namespace registration::commands::detail {

/// The log texts of one waited launch.
struct WaitedLaunchTexts {
  std::u16string_view start;
  std::u16string_view success;
  std::u16string_view failure;
};

/// Logs the start line, runs the executable and waits for it without a time limit, then logs the
/// success line or the failure text with the exit status. Any error of the launch is logged and gives
/// false; only an error while logging the start line passes to the caller.
bool launchWaited(const fl::filesystem::upath& executable, const std::vector<std::string>& arguments,
                  const WaitedLaunchTexts& texts, const LogLine& log);

/// Starts the executable and leaves it running on its own; nothing is logged. A child that cannot be
/// started gives false; every other error passes to the caller.
bool launchDetached(const fl::filesystem::upath& executable, const std::vector<std::string>& arguments);

/// Launches through `launch` when the path is not empty and exists; otherwise logs `name` followed by
/// " does not exist".
void launchWhenPresent(const fl::filesystem::upath& executable, std::u16string_view name,
                       const std::function<void()>& launch, const LogLine& log);

}  // namespace registration::commands::detail
