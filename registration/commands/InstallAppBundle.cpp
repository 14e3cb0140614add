/*
 * Offers a move for app bundle folders, built from a copy and a delete, while the command's own
 * execute and undo have empty bodies and do not call it.
 */
#include "registration/commands/InstallAppBundle.h"

#include <filesystem>

#include "qvfoundation_filesystem/operations.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

InstallAppBundle::InstallAppBundle(const registration::utility::Options& options, const std::u16string& appBundlePath)
    : m_options(options), m_appBundlePath(appBundlePath) {}

InstallAppBundle::~InstallAppBundle() = default;

void InstallAppBundle::execute() const {}

void InstallAppBundle::undo() const {}

void InstallAppBundle::moveAppBundle(const std::u16string& source, const std::u16string& destination) const {
  // Copying comes first, so an exception here leaves the source untouched. Without the recursive
  // option the contents of subfolders would be left out, and without overwriting, a file already
  // at the destination would raise an error.
  fl::filesystem::copy(source, destination,
                       std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  fl::filesystem::remove_all(source);
}

void InstallAppBundle::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
