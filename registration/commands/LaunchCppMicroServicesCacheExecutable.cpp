/*
 * Runs the executable that builds the manifest cache and waits for it, as one installation step.
 * The presence check and the launch live in shared helpers, so the code here supplies only the
 * path, the log texts and a callback.
 */
#include "registration/commands/LaunchCppMicroServicesCacheExecutable.h"

#include "registration/commands/detail/ChildProcessLaunch.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

constexpr std::u16string_view kExecutableName = u"Manifest cache executable";
constexpr detail::WaitedLaunchTexts kLaunchTexts{u"Generating manifest cache", u"Successfully generated manifest cache",
                                                 u"Unable to generate manifest cache"};

}  // namespace

LaunchCppMicroServicesCacheExecutable::LaunchCppMicroServicesCacheExecutable(
    const registration::utility::Options& options, const fl::filesystem::upath& executable)
    : m_options(options), m_executable(executable) {}

LaunchCppMicroServicesCacheExecutable::~LaunchCppMicroServicesCacheExecutable() = default;

void LaunchCppMicroServicesCacheExecutable::execute() const {
  // The callback goes through the virtual launchExe, so an override changes how the program starts
  // but not the check before it. Its bool result is dropped, so a false from launchExe is not
  // passed on by execute.
  detail::launchWhenPresent(m_executable, kExecutableName, [this] { launchExe({}); }, detail::logTo(*this));
}

void LaunchCppMicroServicesCacheExecutable::undo() const {}

bool LaunchCppMicroServicesCacheExecutable::launchExe(const std::vector<std::string>& arguments) const {
  return detail::launchWaited(m_executable, arguments, kLaunchTexts, detail::logTo(*this));
}

void LaunchCppMicroServicesCacheExecutable::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
