/*
 * Answers for .NET assembly installation on a platform without it. Execute only reads the skip
 * flag, and the virtual helpers give fixed replies: no framework is present, and running a program
 * starts nothing. What still does real work is building the installer's path, testing whether a
 * path exists and formatting a log line.
 */
#include "registration/commands/InstallDotNetAssemblyFiles.h"

#include "registration/commands/detail/PlatformTexts.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

namespace fs = fl::filesystem;

InstallDotNetAssemblyFiles::InstallDotNetAssemblyFiles(const registration::utility::Options& options,
                                                       const std::vector<fs::upath>& assemblyFiles)
    : m_options(options), m_assemblyFiles(assemblyFiles) {}

InstallDotNetAssemblyFiles::~InstallDotNetAssemblyFiles() = default;

void InstallDotNetAssemblyFiles::execute() const {
  // There is no assembly installer here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void InstallDotNetAssemblyFiles::undo() const {}

// Virtual, so a derived class can answer without touching the file system.
bool InstallDotNetAssemblyFiles::existsWrapper(const fs::upath& path) const { return fs::exists(path); }

fs::upath InstallDotNetAssemblyFiles::getGACInstallerPath() const {
  // Starts from the product root in the options and only assembles a path; whether the installer
  // is there is not checked.
  fs::upath installer(m_options.getKORVENRoot());
  installer /= u"toolbox\\clrforge\\bin";
  installer /= std::u16string(detail::kPlatformCode);
  installer /= u"v4.0";
  installer /= u"GACInstaller.exe";
  return installer;
}

bool InstallDotNetAssemblyFiles::isDotNetFrameworkVersionFourInstalled() const { return false; }

// Ignores both arguments and returns the same non-zero value for each call.
int InstallDotNetAssemblyFiles::shellExecuteWrapper(const fs::upath&, const std::wstring&) const { return 1; }

void InstallDotNetAssemblyFiles::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

std::u16string InstallDotNetAssemblyFiles::getLogMessage(const fs::upath& executable,
                                                         const std::wstring& arguments) const {
  // The program "/opt/tool" with the arguments "-i a.dll" gives "[/opt/tool -i a.dll]"; empty
  // arguments still leave the space before the bracket.
  return u"[" + executable.string() + u" " + fl::i18n::to_ustring(arguments) + u"]";
}

}  // namespace registration::commands
