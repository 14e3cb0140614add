#pragma once

#include "qvregistration_utility/qvregistration_utility_export.h"

#include <map>
#include <string>

namespace registration::utility {

/// The installer's settings for the registration commands, held as texts by key.
///
/// String values are UTF-8 and returned as UTF-16; a flag is set when its value is "true" or "1".
/// A missing key gives an empty text or false.
class QVREGISTRATION_UTILITY_EXPORT Options {
 public:
  /// Keys under which the installer stores each setting.
  struct Keys {
    static constexpr const char* supportPackageRoot = "supportPackageRoot";
    static constexpr const char* korvenRoot = "korvenRoot";
    static constexpr const char* microServiceInstallRoot = "microServiceInstallRoot";
    static constexpr const char* symlinkPath = "symlinkPath";
    static constexpr const char* sessionKey = "sessionKey";
    static constexpr const char* skipOSCommands = "skipOSCommands";
    static constexpr const char* desktopShortcutSelected = "desktopShortcutSelected";
    static constexpr const char* startMenuShortcutSelected = "startMenuShortcutSelected";
    static constexpr const char* startupAcceleratorTaskSelected = "startupAcceleratorTaskSelected";
    static constexpr const char* zrbEnabled = "zrbEnabled";
    static constexpr const char* runKorvenTelq = "runKorvenTelq";
    static constexpr const char* improveKorvenSelected = "improveKorvenSelected";
  };

  /// A record without any setting.
  Options();
  /// A record holding the given settings.
  explicit Options(std::map<std::string, std::string> values);
  Options(const Options&);
  Options& operator=(const Options&);
  virtual ~Options();

  /// Folder of the support-package metadata files.
  std::u16string getSupportPackageRoot() const;
  /// The product's root folder.
  std::u16string getKORVENRoot() const;
  /// Folder under which the microservice bundles lie.
  std::u16string getMicroServiceInstallRoot() const;
  /// Folder that receives the symbolic links to the product's executables.
  std::u16string getSymlinkPath() const;
  /// The installer's session key.
  std::u16string getSessionKey() const;
  /// True when the operating-system integration steps are to be skipped.
  bool getSkipOSCommands() const;
  /// True when the user chose desktop shortcuts.
  bool getIsDesktopShortcutSelected() const;
  /// True when the user chose start-menu shortcuts.
  bool getIsStartMenuShortcutSelected() const;
  /// True when the user chose the start-up accelerator task.
  bool getCreateStartupAcceleratorTaskSelected() const;
  /// True when the service host is enabled.
  bool isZRBEnabled() const;
  /// True when the usage-telemetry settings executable is to run.
  bool shouldRunKORVENTELQ() const;
  /// True when the user agreed to usage reporting.
  bool isImproveKorvenSelected() const;

 private:
  std::u16string text(const char* key) const;
  bool flag(const char* key) const;

  std::map<std::string, std::string> m_values;
};

}  // namespace registration::utility
