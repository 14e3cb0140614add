#pragma once

#include <string>

#include "installer/interfaces/fileops/fileopsapi_export.h"
#include "qvflstoragevfs/AbsoluteIRI.h"
#include "qvkpm_package_metadata/Archive.h"
#include "qvkpm_package_metadata/ComponentIdentifier.h"
#include "qvkpm_package_metadata/RepoAuthenticationInfo.h"

namespace install::file_ops {

/// One file operation on one package: the package's archive, taken from the archive's source, the destination it
/// goes to, and how the repository holding the archive is accessed.
class FILEOPSAPI_EXPORT OperationDescriptor {
 public:
  /// An operation on a repository that needs no authentication (empty token, flag false).
  OperationDescriptor(const CalderWyn::KorvenComponents::ComponentIdentifier& packageIdentifier,
                      const CalderWyn::kpm::Archive& archive, const foundation::storage::vfs::AbsoluteIRI& destination);
  /// An operation on a repository accessed with `authenticationInfo`.
  OperationDescriptor(const CalderWyn::KorvenComponents::ComponentIdentifier& packageIdentifier,
                      const CalderWyn::kpm::Archive& archive, const foundation::storage::vfs::AbsoluteIRI& destination,
                      const kpm::repository_services::manager::RepoAuthenticationInfo& authenticationInfo);

  /// Where the archive is taken from.
  foundation::storage::vfs::AbsoluteIRI getSource() const;
  /// Where the archive goes.
  foundation::storage::vfs::AbsoluteIRI getDestination() const;
  /// The package's archive.
  CalderWyn::kpm::Archive getArchive() const;
  /// The package the operation works on.
  CalderWyn::KorvenComponents::ComponentIdentifier getPackageIdentifier() const;
  /// The repository's access token; empty when none was given.
  std::string getAuthenticationToken() const;
  /// The package's name.
  std::u16string getPackageName() const;

  /// True when package, archive source, archive size, destination, token and authentication flag are all equal;
  /// the archive's checksum and version take no part.
  bool operator==(const OperationDescriptor& other) const;

 private:
  CalderWyn::KorvenComponents::ComponentIdentifier m_packageIdentifier;
  CalderWyn::kpm::Archive m_archive;
  foundation::storage::vfs::AbsoluteIRI m_destination;
  kpm::repository_services::manager::RepoAuthenticationInfo m_authenticationInfo;
};

}  // namespace install::file_ops
