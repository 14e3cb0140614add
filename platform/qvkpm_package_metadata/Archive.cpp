/*
 * Builds the archive description from arguments taken by value and moved into the members, without
 * validating them.
 */
#include "qvkpm_package_metadata/Archive.h"

namespace CalderWyn::kpm {

Archive::Archive(foundation::storage::vfs::AbsoluteIRI source, std::int64_t size, std::string checksum,
                 std::int32_t version)
    : m_source(std::move(source)), m_size(size), m_checksum(std::move(checksum)), m_version(version) {}

}  // namespace CalderWyn::kpm
