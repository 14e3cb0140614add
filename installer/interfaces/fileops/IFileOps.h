#pragma once

#include <vector>

#include "installer/interfaces/fileops/fileopsapi_export.h"
#include "installer/interfaces/fileops/OperationDescriptor.h"

namespace install::file_ops {

/// The installer's file-operation engine: fetches, copies and unpacks package archives as operation descriptors
/// describe them. Each operation works through its descriptors in order and throws a FileOpsException subclass
/// for the first failure: FileOpsInvalidArgException for a descriptor it cannot work with,
/// FileOpsDownloadException, FileOpsCopyException or FileOpsExtractException for the step that failed,
/// FileOpsInterruptedException once the installation is asked to stop, FileOpsUnknownException otherwise.
class FILEOPSAPI_EXPORT IFileOps {
 public:
  virtual ~IFileOps();

  /// Downloads each archive from its source, with the descriptor's authentication, into its destination.
  virtual void download(const std::vector<OperationDescriptor>& operations) = 0;
  /// Copies each archive unchanged from its source into its destination.
  virtual void copy(const std::vector<OperationDescriptor>& operations) = 0;
  /// Unpacks each archive, read from its source, into its destination.
  virtual void extract(const std::vector<OperationDescriptor>& operations) = 0;
  /// Downloads each archive as `download` does and unpacks it into its destination.
  virtual void downloadAndExtract(const std::vector<OperationDescriptor>& operations) = 0;
  /// Copies each archive as `copy` does and unpacks it into its destination.
  virtual void copyAndExtract(const std::vector<OperationDescriptor>& operations) = 0;
};

}  // namespace install::file_ops
