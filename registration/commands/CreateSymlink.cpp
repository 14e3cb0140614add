/*
 * Links each configured source file into the folder named by the options. For each source, execute
 * first works out the link path, which also validates the link's name, then clears whatever link
 * is there and creates the new one, logging before and after. One try block surrounds the whole
 * loop, so an exception from any of these steps reaches the log rather than the caller.
 */
#include "registration/commands/CreateSymlink.h"

#include <stdexcept>

#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "support/EscapeControlCharacters.h"

namespace registration::commands {
namespace {

namespace fs = fl::filesystem;

// A name with a folder part, or "." or "..", would put the link outside the link folder.
std::u16string checkedLinkName(std::u16string name) {
  // For example, "tool" passes, while "bin/tool" and ".." throw; control characters are escaped
  // because the rejected name ends up in the log.
  if (name == u"." || name == u".." || name.find(u'/') != std::u16string::npos) {
    throw std::runtime_error("Exception in setupsteps: link name must be a file name without a folder: " +
                             support::escapeControlCharacters(fl::i18n::ustring_to_utf8(name)));
  }
  return name;
}

// An explicit link name wins and the source is then not looked at; otherwise
// "/opt/product/bin/tool.sh" gives "tool".
std::u16string makeTargetFilePath(const std::u16string& sourceText, const std::u16string& linkName) {
  if (!linkName.empty()) {
    return checkedLinkName(linkName);
  }
  if (sourceText.empty()) {
    throw std::runtime_error("Exception in setupsteps: executable file path cannot be empty");
  }
  return checkedLinkName(fs::detail::extract_stem(fs::detail::make_native_form(sourceText, true)));
}

}  // namespace

CreateSymlink::CreateSymlink(const registration::utility::Options& options, const std::vector<fs::upath>& sources,
                             const std::u16string& linkName)
    : m_options(options), m_sources(sources), m_linkName(linkName) {}

CreateSymlink::~CreateSymlink() = default;

void CreateSymlink::execute() const {
  if (m_options.getSkipOSCommands()) {
    return;
  }
  try {
    for (const fs::upath& source : m_sources) {
      if (m_options.getSymlinkPath().empty()) {
        continue;
      }
      // Resolved before anything is deleted, so a rejected name throws while an existing link is
      // still in place.
      const fs::upath target = getTargetFilePath(source);
      log_message(u"Creating symbolic link:  (Source File: " + source.string() + u"  Link: " + target.string());
      // Creating a symbolic link fails when the path is already taken, so the old link has to go
      // first.
      if (fs::exists(target)) {
        fs::remove_symlink(target);
      }
      fs::create_symlink(source, target, fs::file_status::file_type_auto);
      log_message(u"Successfully created symbolic link:  (Source File: " + source.string() + u"  Link: " +
                  target.string());
    }
  } catch (const std::exception& error) {
    // Links made before the failure stay, and the sources after it are not tried.
    log_message(fl::i18n::to_ustring(std::string("Exception occured while creating symlink: ") + error.what()));
  }
}

void CreateSymlink::undo() const {}

void CreateSymlink::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

fs::upath CreateSymlink::getTargetFilePath(const fs::upath& source) const {
  fs::upath target;
  const std::u16string folder = m_options.getSymlinkPath();
  if (!folder.empty()) {
    target /= folder;
  }
  const std::u16string name = makeTargetFilePath(source.string(), m_linkName);
  if (!name.empty()) {
    target /= name;
  }
  return target;
}

}  // namespace registration::commands
