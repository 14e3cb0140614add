#pragma once

#include "qvopcqvservices/qvopcqvservices_export.h"

#include <string>

#include "qvopcmodel/opcmodel.h"

namespace opc {

/// Chooses the file-system operations a package service uses; this platform offers the native ones.
class FileSystemOpsSelector {};

}  // namespace opc

/// Package services of the product's Open Packaging Conventions libraries.
namespace opc::qvservices {

/// How `extractAll` lays out the parts: folders of the part names are recreated.
enum RestoreMode : int { RESTORE_FOLDERS = 1 };
/// How `extractAll` names the files: percent-encoding of the part names is decoded.
enum TransformMode : int { TRANSFORM_DECODE_NAMES = 1 };
/// What `extractAll` does with a file that exists already: it is replaced.
enum ReplaceMode : int { REPLACE_EXISTING = 0 };

/// Writes the parts of an open package as files.
class QVOPCQVSERVICES_EXPORT FileSystemManager {
 public:
  FileSystemManager(model::Package& package, const FileSystemOpsSelector& selector);

  /// Writes every part except the relationship parts below `destination` (created when missing).
  ///
  /// Nothing is written outside `destination`: part names are valid part names (no "..", no
  /// absolute or empty segments) and no symbolic link below `destination` is followed (a link
  /// where a file goes is replaced by the file). Every part is read in full before the first file
  /// is written, so a part that cannot be read leaves the destination as it was. Each file goes
  /// through the safe writer, so a failure leaves no half-written file. Throws `opc::Exception`
  /// on the first failure; files written before a failure to write stay.
  void extractAll(const std::u16string& destination, int restoreMode, int transformMode, int replaceMode);

 private:
  model::Package& m_package;
};

}  // namespace opc::qvservices
