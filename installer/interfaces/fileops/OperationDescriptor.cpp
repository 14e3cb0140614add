/*
 * Implements the value that tells an engine which archive to take and where to put it. The
 * constructors copy their arguments into members and the getters return by value, so a descriptor
 * keeps no reference to its caller's objects.
 */
#include "installer/interfaces/fileops/OperationDescriptor.h"

namespace install::file_ops {

// The empty braces value-initialise the authentication data, so the result equals a descriptor
// built with an empty token and a false flag.
OperationDescriptor::OperationDescriptor(const CalderWyn::KorvenComponents::ComponentIdentifier& packageIdentifier,
                                         const CalderWyn::kpm::Archive& archive,
                                         const foundation::storage::vfs::AbsoluteIRI& destination)
    : OperationDescriptor(packageIdentifier, archive, destination, {}) {}

OperationDescriptor::OperationDescriptor(
    const CalderWyn::KorvenComponents::ComponentIdentifier& packageIdentifier, const CalderWyn::kpm::Archive& archive,
    const foundation::storage::vfs::AbsoluteIRI& destination,
    const kpm::repository_services::manager::RepoAuthenticationInfo& authenticationInfo)
    : m_packageIdentifier(packageIdentifier),
      m_archive(archive),
      m_destination(destination),
      m_authenticationInfo(authenticationInfo) {}

// The source has no member of its own; it is read from the archive.
foundation::storage::vfs::AbsoluteIRI OperationDescriptor::getSource() const { return m_archive.getSource(); }

foundation::storage::vfs::AbsoluteIRI OperationDescriptor::getDestination() const { return m_destination; }

CalderWyn::kpm::Archive OperationDescriptor::getArchive() const { return m_archive; }

CalderWyn::KorvenComponents::ComponentIdentifier OperationDescriptor::getPackageIdentifier() const {
  return m_packageIdentifier;
}

// Returns the token alone; the authenticationRequired flag has no getter and shows only through
// operator==.
std::string OperationDescriptor::getAuthenticationToken() const { return m_authenticationInfo.token; }

std::u16string OperationDescriptor::getPackageName() const { return m_packageIdentifier.GetName(); }

// Archives are compared by source and size, so two that differ just in checksum still compare
// equal. A new member takes part only once it is added here.
bool OperationDescriptor::operator==(const OperationDescriptor& other) const {
  return m_packageIdentifier == other.m_packageIdentifier && m_archive.getSource() == other.m_archive.getSource() &&
         m_archive.getSize() == other.m_archive.getSize() && m_destination == other.m_destination &&
         m_authenticationInfo.token == other.m_authenticationInfo.token &&
         m_authenticationInfo.authenticationRequired == other.m_authenticationInfo.authenticationRequired;
}

}  // namespace install::file_ops
