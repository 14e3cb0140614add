/*
 * Declares the generator that works directly on local files. It holds nothing but the product root
 * and its methods are const, so each listing or read reflects the disk at the time of the call.
 */
#pragma once

#include "qvsearch_path_pathdef_generator/qvsearch_path_pathdef_generator_export.h"
#include "qvsearch_path_pathdef_generator/PathdefGenerator.h"

namespace CalderWyn::PathManagement {

/// The path-definition generator of a product root on the local file system.
class QVSEARCH_PATH_PATHDEF_GENERATOR_EXPORT LocalPathdefGenerator : public PathdefGenerator {
 public:
  explicit LocalPathdefGenerator(foundation::storage::vfs::CanonicalAbsoluteIRI root);

  // Derived from the root alone; the file need not exist yet.
  foundation::storage::vfs::File getPathdefFile() const override;
  std::vector<std::unique_ptr<PathEntry>> getPathEntries() const override;
  // Works on the file passed in, which does not have to be the one getPathdefFile names. Messages
  // are appended, so earlier ones in `diagnostics` stay.
  std::vector<foundation::storage::vfs::AbsoluteIRI> readFoldersFromPathdef(const foundation::storage::vfs::File& file,
                                                                            Diagnostics& diagnostics) const override;
  std::vector<foundation::storage::vfs::AbsoluteIRI> getFoldersFromEntries(const std::unique_ptr<PathEntry>* first,
                                                                           std::size_t count,
                                                                           Diagnostics& diagnostics) const override;
  // Also creates the missing parent folders of `file`.
  void writePathdef(const std::vector<foundation::storage::vfs::AbsoluteIRI>& folders,
                    const foundation::storage::vfs::File& file, bool flag) const override;
  void prepareFolders(const std::vector<foundation::storage::vfs::AbsoluteIRI>& folders) const override;

 private:
  // Base for the file's location, the listing and the entries' absolute folders.
  foundation::storage::vfs::CanonicalAbsoluteIRI m_root;
};

}  // namespace CalderWyn::PathManagement
