/*
 * Runs another product's registration executable during installation and waits for it to end.
 * Control passes from execute to a shared presence check, from there back into launchExe through a
 * callback, and on to a shared launcher that takes the three log texts. Undoing the step does not
 * reverse the registration.
 */
#include "registration/commands/LaunchProoflineRegisterProduct.h"

#include "registration/commands/detail/ChildProcessLaunch.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

constexpr std::u16string_view kExecutableName = u"Proofline register product executable";
constexpr detail::WaitedLaunchTexts kLaunchTexts{u"Calling Proofline register product executable",
                                                 u"Successfully called Proofline register product executable",
                                                 u"Unable to register proofline product"};

}  // namespace

LaunchProoflineRegisterProduct::LaunchProoflineRegisterProduct(const registration::utility::Options& options,
                                                               const fl::filesystem::upath& executable)
    : m_options(options), m_executable(executable) {}

LaunchProoflineRegisterProduct::~LaunchProoflineRegisterProduct() = default;

void LaunchProoflineRegisterProduct::execute() const {
  // No arguments are passed, and the result of launchExe is discarded, so a false from it does not
  // stop the steps that follow.
  detail::launchWhenPresent(m_executable, kExecutableName, [this] { launchExe({}); }, detail::logTo(*this));
}

void LaunchProoflineRegisterProduct::undo() const {}

bool LaunchProoflineRegisterProduct::launchExe(const std::vector<std::string>& arguments) const {
  return detail::launchWaited(m_executable, arguments, kLaunchTexts, detail::logTo(*this));
}

void LaunchProoflineRegisterProduct::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
