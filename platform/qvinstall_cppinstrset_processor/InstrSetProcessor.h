#pragma once

#include "qvinstall_cppinstrset_processor/qvinstall_cppinstrset_processor_export.h"

#include <string>

#include "qvinstall_engine/ComponentToInstallData.h"

namespace install::cppinstrset {

/// Downloads and installs other vendors' instruction-set components.
///
/// The processing belongs to the product's closed installer; this build carries only the interface, and each
/// operation throws `install::cppinstrset::processor::InstrsetProcessorException`.
class QVINSTALL_CPPINSTRSET_PROCESSOR_EXPORT InstrSetProcessor {
 public:
  InstrSetProcessor();
  InstrSetProcessor(const InstrSetProcessor&) = delete;
  InstrSetProcessor& operator=(const InstrSetProcessor&) = delete;
  virtual ~InstrSetProcessor();

  /// Installs the components to install of `data` into the installation `destinationFolder`, below `root`.
  virtual void installComponents(const install::component_api::ComponentToInstallData& data,
                                 const std::u16string& destinationFolder, const std::u16string& root);
  /// Installs the components to install of `data` from the files already downloaded to `downloadFolder`.
  virtual void installFromDownloadFolder(const install::component_api::ComponentToInstallData& data,
                                         const std::u16string& destinationFolder, const std::u16string& root,
                                         const std::u16string& downloadFolder);
  /// Downloads the components to install of `data` for the installation `destinationFolder`.
  virtual void downloadComponents(const install::component_api::ComponentToInstallData& data,
                                  const std::u16string& destinationFolder);
};

}  // namespace install::cppinstrset
