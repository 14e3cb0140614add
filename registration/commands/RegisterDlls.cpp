/*
 * Keeps a list of libraries to register but leaves the system unchanged on this platform. Neither
 * execute nor undo reads the list or calls the wrappers.
 */
#include "registration/commands/RegisterDlls.h"

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

RegisterDlls::RegisterDlls(const registration::utility::Options& options,
                           const std::vector<fl::filesystem::upath>& libraries)
    : m_options(options), m_libraries(libraries) {}

RegisterDlls::~RegisterDlls() = default;

void RegisterDlls::execute() const {
  // There is no library registration here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void RegisterDlls::undo() const {}

std::u16string RegisterDlls::getSystemDirectoryWrapper() const { return {}; }

// The fixed 1 comes back whatever is passed in, so it does not show that a program ran.
int RegisterDlls::shellExecuteWrapper(const fl::filesystem::upath&, const std::wstring&) const { return 1; }

void RegisterDlls::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
