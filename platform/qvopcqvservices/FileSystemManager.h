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
  /// Nothing is written outside `destination`: part names are valid part names (no "..", no absolute or empty
  /// segments) and no symbolic link below `destination` is followed (a link where a file goes is replaced by the
  /// file). Every part is read in full, then written through the safe writer into a private temporary folder beside
  /// `destination` (inside it when it is a mount point); only when every part was written do the files move into
  /// place: a missing destination is that folder renamed, in an existing one each file replaces the file of its name
  /// (keeping its permission bits) and other files stay. Throws `opc::Exception` on the first failure, which leaves
  /// `destination` as it was (only missing folders above it may have been created) and no temporary folder.
  void extractAll(const std::u16string& destination, int restoreMode, int transformMode, int replaceMode);

 private:
  model::Package& m_package;
};

}  // namespace opc::qvservices
