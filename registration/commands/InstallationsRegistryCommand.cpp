/*
 * Records the product root in the installations registry when the options enable it, with an
 * optional name taken from an environment variable. The registry call can fail by returning false
 * or by throwing, and both end as a log line, so a failed registration does not stop the caller.
 */
#include "registration/commands/InstallationsRegistryCommand.h"

#include "qvfoundation_filesystem/basic_path.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvkorvenconnectorinstallationsregistry/InstallationsRegistry.h"

namespace registration::commands {

InstallationsRegistryCommand::InstallationsRegistryCommand(const registration::utility::Options& options)
    : m_options(options) {}

InstallationsRegistryCommand::~InstallationsRegistryCommand() = default;

void InstallationsRegistryCommand::execute() const {
  try {
    if (!m_options.isZRBEnabled()) {
      return;
    }
    log_message(u"Adding KORVEN record to installation registry.");
    const std::u16string nameOverride = fl::i18n::getenv("ZRB_INSTALLATION_REGISTRY_NAME_OVERRIDE");
    const std::u16string root = m_options.getKORVENRoot();
    // An empty root becomes an empty path directly, so the conversion to native form only sees
    // real text.
    const fl::filesystem::upath rootPath =
        root.empty() ? fl::filesystem::upath()
                     : fl::filesystem::upath(fl::filesystem::detail::make_native_form(root, true));
    if (!korvenconnector::installationsregistry::addKorvenRecord(rootPath, nameOverride)) {
      log_message(u"Failed to add KORVEN record to installation registry.");
    }
  } catch (const std::exception& error) {
    log_message(u"Failed to add KORVEN record to installation registry: " + fl::i18n::to_ustring(error.what()));
  }
}

// The record added by execute stays in the registry.
void InstallationsRegistryCommand::undo() const {}

void InstallationsRegistryCommand::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
