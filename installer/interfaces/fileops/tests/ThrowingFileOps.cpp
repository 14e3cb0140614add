/*
 * Provides a test engine whose operations all throw. Each one gets its descriptor through firstOf,
 * which rejects an empty list, and then throws its own exception class with the package name as
 * secondary message and the operation's name as location. The class is local to this file; callers
 * reach it through makeThrowingFileOps.
 */
#include "installer/interfaces/fileops/tests/ThrowingFileOps.h"

#include <string>

#include "installer/interfaces/fileops/FileOpsException.h"
#include "qvi18n/i18n.h"

namespace install::file_ops::testing {
namespace {

// The empty check must come first, because front() on an empty vector is undefined. The returned
// reference points into the caller's vector.
const OperationDescriptor& firstOf(const std::vector<OperationDescriptor>& operations) {
  if (operations.empty()) {
    throw FileOpsInvalidArgException("no operations");
  }
  return operations.front();
}

std::string packageText(const OperationDescriptor& operation) {
  // Exception texts are std::string while the package name is UTF-16, hence the conversion.
  return fl::i18n::to_string(operation.getPackageName());
}

class ThrowingFileOps : public IFileOps {
 public:
  void download(const std::vector<OperationDescriptor>& operations) override {
    const OperationDescriptor& operation = firstOf(operations);
    throw FileOpsDownloadException("1", "download failed", packageText(operation), "download",
                                   operation.getPackageIdentifier());
  }
  void copy(const std::vector<OperationDescriptor>& operations) override {
    const OperationDescriptor& operation = firstOf(operations);
    throw FileOpsCopyException("2", "copy failed", packageText(operation), "copy", operation.getPackageIdentifier());
  }
  void extract(const std::vector<OperationDescriptor>& operations) override {
    const OperationDescriptor& operation = firstOf(operations);
    // Passes the name as display name, so unlike download and copy this failure leaves the package
    // identifier at its default.
    throw FileOpsExtractException("3", "extract failed", packageText(operation), "extract", packageText(operation));
  }
  void downloadAndExtract(const std::vector<OperationDescriptor>& operations) override {
    const OperationDescriptor& operation = firstOf(operations);
    // This class has no constructor that takes a package, so the secondary message is the only
    // place that names it.
    throw FileOpsInterruptedException("4", "interrupted", packageText(operation), "downloadAndExtract");
  }
  void copyAndExtract(const std::vector<OperationDescriptor>& operations) override {
    const OperationDescriptor& operation = firstOf(operations);
    throw FileOpsUnknownException("5", "unknown failure", packageText(operation), "copyAndExtract");
  }
};

}  // namespace

std::unique_ptr<IFileOps> makeThrowingFileOps() { return std::make_unique<ThrowingFileOps>(); }

}  // namespace install::file_ops::testing
