#pragma once

#include "qvsearch_path_pathdef_generator/qvsearch_path_pathdef_generator_export.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvflstoragevfs/AbsoluteIRI.h"
#include "qvflstoragevfs/CanonicalAbsoluteIRI.h"
#include "qvflstoragevfs/File.h"
#include "qvi18n/i18n.h"

/// The product's path-definition generator.
namespace CalderWyn::PathManagement {

/// Messages a generator records while it reads; the caller owns them.
using Diagnostics = std::vector<std::unique_ptr<resource_core::BaseMsgID>>;

/// One entry of the product's search path: a folder relative to the product root.
class QVSEARCH_PATH_PATHDEF_GENERATOR_EXPORT PathEntry {
 public:
  explicit PathEntry(std::u16string relativeFolder);
  virtual ~PathEntry();

  /// The folder, relative to the product root.
  const std::u16string& getRelativeFolder() const noexcept { return m_relativeFolder; }

 private:
  std::u16string m_relativeFolder;
};

/// Reads and writes the path-definition file "pathdef.kv" of one product root. File-system failures throw
/// `foundation::storage::vfs::Exception`.
class QVSEARCH_PATH_PATHDEF_GENERATOR_EXPORT PathdefGenerator {
 public:
  virtual ~PathdefGenerator();

  /// The root's path-definition file.
  virtual foundation::storage::vfs::File getPathdefFile() const = 0;
  /// The product's own search-path entries.
  virtual std::vector<std::unique_ptr<PathEntry>> getPathEntries() const = 0;
  /// The folders listed in the existing path-definition file `file`, in their order; a line that names no folder is
  /// recorded in `diagnostics` and skipped.
  virtual std::vector<foundation::storage::vfs::AbsoluteIRI> readFoldersFromPathdef(
      const foundation::storage::vfs::File& file, Diagnostics& diagnostics) const = 0;
  /// The folders of the `count` entries that begin at `first`, in their order; empty entries are skipped.
  virtual std::vector<foundation::storage::vfs::AbsoluteIRI> getFoldersFromEntries(
      const std::unique_ptr<PathEntry>* first, std::size_t count, Diagnostics& diagnostics) const = 0;
  /// Replaces `file` with one that lists `folders` in their order; `flag` is reserved (this platform writes the same
  /// file either way).
  virtual void writePathdef(const std::vector<foundation::storage::vfs::AbsoluteIRI>& folders,
                            const foundation::storage::vfs::File& file, bool flag) const = 0;
  /// Readies the final folder list before it is written (nothing is needed on the local file system).
  virtual void prepareFolders(const std::vector<foundation::storage::vfs::AbsoluteIRI>& folders) const = 0;
};

/// The generator for the product root `root` (a "file" identifier): its file is "toolbox/local/pathdef.kv" and its
/// entries are the folders directly below "toolbox", by name.
QVSEARCH_PATH_PATHDEF_GENERATOR_EXPORT std::shared_ptr<PathdefGenerator> CreatePathdefGenerator(
    foundation::storage::vfs::CanonicalAbsoluteIRI root);

/// Makes `CreatePathdefGenerator` answer with `factory` while the object lives (for tests); may not overlap.
class QVSEARCH_PATH_PATHDEF_GENERATOR_EXPORT ScopedPathdefGeneratorFactory {
 public:
  using Factory = std::function<std::shared_ptr<PathdefGenerator>(foundation::storage::vfs::CanonicalAbsoluteIRI)>;

  explicit ScopedPathdefGeneratorFactory(Factory factory);
  ~ScopedPathdefGeneratorFactory();
  ScopedPathdefGeneratorFactory(const ScopedPathdefGeneratorFactory&) = delete;
  ScopedPathdefGeneratorFactory& operator=(const ScopedPathdefGeneratorFactory&) = delete;
};

}  // namespace CalderWyn::PathManagement
