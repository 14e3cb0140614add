/*
 * Holds the data for registering an automation server but registers nothing on this platform. The
 * two wrappers ignore their arguments and return a fixed value, and neither execute nor undo calls
 * them.
 */
#include "registration/commands/RegisterAutomationServer.h"

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

RegisterAutomationServer::RegisterAutomationServer(const registration::utility::Options& options,
                                                   const std::u16string& serverName,
                                                   const fl::filesystem::upath& serverExecutable,
                                                   const std::u16string& arguments)
    : m_options(options), m_serverName(serverName), m_serverExecutable(serverExecutable), m_arguments(arguments) {}

RegisterAutomationServer::~RegisterAutomationServer() = default;

// The option is still queried although its value is cast away, so execute keeps its call on the
// options object. The stored name, executable and arguments are not read.
void RegisterAutomationServer::execute() const {
  // There are no automation servers here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void RegisterAutomationServer::undo() const {}

int RegisterAutomationServer::registerOLEServerWrapper(const std::u16string&) const { return 1; }

int RegisterAutomationServer::unRegisterOLEServerWrapper(const std::u16string&) const { return 1; }

void RegisterAutomationServer::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
