/*
 * Leaves the search path of the system alone on this platform, yet still offers the text and path
 * logic around it. Helpers recognise bin and compiler folders, compare their roots, append them to
 * a path list and build the executable's path for either kind. They work on the folders passed in,
 * not on the stored ones; only the executable's name comes from the object.
 */
#include "registration/commands/UpdatePathEnvironmentVariable.h"

#include "registration/commands/detail/PlatformTexts.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

namespace fs = fl::filesystem;

const std::u16string kCompilerSuffix = u"/runtime/" + std::u16string(detail::kPlatformCode);
const std::u16string kBinSuffix = u"bin";
// The separator and "bin" that end a bin folder.
constexpr std::size_t kBinEndingLength = 4;

// `text` without its last `length` characters, or whole when it is not longer.
std::u16string withoutEnding(const std::u16string& text, std::size_t length) {
  // A text exactly as long as the ending becomes empty; only a shorter one is kept whole. The
  // ending is cut by length and its characters are not checked.
  return text.size() < length ? text : text.substr(0, text.size() - length);
}

}  // namespace

UpdatePathEnvironmentVariable::UpdatePathEnvironmentVariable(const registration::utility::Options& options,
                                                             const std::u16string& binFolder,
                                                             const std::u16string& compilerFolder,
                                                             const std::u16string& executableName)
    : m_options(options), m_binFolder(binFolder), m_compilerFolder(compilerFolder), m_executableName(executableName) {}

UpdatePathEnvironmentVariable::~UpdatePathEnvironmentVariable() = default;

void UpdatePathEnvironmentVariable::execute() const {
  // The search path is not kept centrally here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void UpdatePathEnvironmentVariable::undo() const {}

std::u16string UpdatePathEnvironmentVariable::getPathEntries() const { return {}; }

void UpdatePathEnvironmentVariable::setEnvironmentRegistryKey(const std::u16string&) const {}

std::u16string UpdatePathEnvironmentVariable::getFileVersionWrapper(const std::u16string&) const { return {}; }

bool UpdatePathEnvironmentVariable::existsWrapper(const std::u16string& path) const { return fs::exists(path); }

void UpdatePathEnvironmentVariable::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

int UpdatePathEnvironmentVariable::sendMessageAboutEnvironment() const { return 0; }

void UpdatePathEnvironmentVariable::updatePathForCurrentSession(const std::u16string&) const {}

std::u16string UpdatePathEnvironmentVariable::getLastErrorWrapper() const { return {}; }

void UpdatePathEnvironmentVariable::updateRegistryAndEnv(const std::u16string&) const {}

bool UpdatePathEnvironmentVariable::isCompilerPath(const std::u16string& folder) const {
  // The suffix starts with a separator, so "runtime" must be a whole folder name. A trailing
  // separator after the platform code makes the test fail.
  return folder.ends_with(kCompilerSuffix);
}

bool UpdatePathEnvironmentVariable::isBinPath(const std::u16string& folder) const {
  // A text shorter than "bin" puts the comparison's start out of range, which std::u16string::compare reports
  // (its string_view overload would end the process instead).
  return folder.compare(folder.size() - kBinSuffix.size(), kBinSuffix.size(), kBinSuffix) == 0;
}

bool UpdatePathEnvironmentVariable::isTheSameRoot(const std::u16string& binFolder,
                                                  const std::u16string& compilerFolder) const {
  // "/opt/k/bin" loses 4 characters and "/opt/k/runtime/tuxamd64" loses 17, which leaves "/opt/k"
  // twice, so the result is true. Since the cut is by length alone, the answer means something
  // only for folders that really have these endings.
  return withoutEnding(binFolder, kBinEndingLength) == withoutEnding(compilerFolder, kCompilerSuffix.size());
}

void UpdatePathEnvironmentVariable::updatePath(std::u16string& pathList, const std::u16string& binFolder,
                                               const std::u16string& compilerFolder, const Scenarios& scenario) const {
  // The separator follows each folder, the last one included, and none is put in front. A list
  // that already has entries must therefore end with a separator, or its last entry runs into the
  // new folder.
  const auto add = [&pathList](const std::u16string& folder) {
    pathList += folder;
    pathList += detail::kPathListSeparator;
  };
  switch (scenario) {
    // Order matters because a search path is read from the front: the folder added first wins when
    // both hold a program of the same name.
    case COMPILER_THEN_BIN:
      add(compilerFolder);
      add(binFolder);
      break;
    case BIN_THEN_COMPILER:
      add(binFolder);
      add(compilerFolder);
      break;
    default:
      add(binFolder);
      break;
  }
}

fs::upath UpdatePathEnvironmentVariable::getExecutableFilePath(const std::u16string& folder) const {
  fs::upath executable;
  if (!folder.empty()) {
    executable /= folder;
  }
  // "/opt/k/bin" with the name "app" gives "/opt/k/bin/tuxamd64/app". The search is case-sensitive
  // and covers the whole text, so "proofline" in a parent folder also leaves the platform code
  // out.
  if (folder.find(u"proofline") == std::u16string::npos) {
    executable /= std::u16string(detail::kPlatformCode);
  }
  if (!m_executableName.empty()) {
    executable /= m_executableName;
  }
  return executable;
}

fs::upath UpdatePathEnvironmentVariable::getExecutableFilePathCompiler(const std::u16string& compilerFolder) const {
  fs::upath executable;
  // From "/opt/k/runtime/tuxamd64" the root is "/opt/k", and the result is "/opt/k/bin/tuxamd64"
  // plus the name. A folder that is nothing but the suffix has an empty root, which gives a
  // relative path starting at "bin".
  const std::u16string root = withoutEnding(compilerFolder, kCompilerSuffix.size());
  if (!root.empty()) {
    executable /= root;
  }
  executable /= kBinSuffix;
  executable /= std::u16string(detail::kPlatformCode);
  if (!m_executableName.empty()) {
    executable /= m_executableName;
  }
  return executable;
}

}  // namespace registration::commands
