#pragma once

#include "qvdefaultdirectoryprovider/qvdefaultdirectoryprovider_export.h"

#include <string>

/// Folder helpers of the installer's platform layer.
namespace install::platformutil {

/// The folder of an installation into which other vendors' instruction-set software is installed.
class QVDEFAULTDIRECTORYPROVIDER_EXPORT InstrSetInstallDestination {
 public:
  /// The instruction-set folder of the installation `destinationFolder`.
  explicit InstrSetInstallDestination(std::u16string destinationFolder);
  InstrSetInstallDestination(const InstrSetInstallDestination&) = delete;
  InstrSetInstallDestination& operator=(const InstrSetInstallDestination&) = delete;
  virtual ~InstrSetInstallDestination();

  /// Creates the folder returned by `getRoot` when it is missing; throws `std::filesystem::filesystem_error`
  /// when it cannot be created.
  virtual void prepare();
  /// The folder: the installation folder followed by "/toolbox/local/instrset".
  virtual std::u16string getRoot() const;

 private:
  std::u16string m_destinationFolder;
};

}  // namespace install::platformutil
