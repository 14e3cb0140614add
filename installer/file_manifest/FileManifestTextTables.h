#pragma once

#include "installer/file_manifest/filemanifest_export.h"

#include <boost/bimap.hpp>
#include <string>

#include "installer/file_manifest/FileManifest.h"

namespace install::file_manifest {

/// Two-way table between the Status values and their texts ("Release", "Prerelease", "Development").
FILEMANIFEST_EXPORT const boost::bimap<Status, std::string>& statusTexts();

/// Two-way table between the Suffix values and their texts ("a", "b").
FILEMANIFEST_EXPORT const boost::bimap<Suffix, std::string>& suffixTexts();

}  // namespace install::file_manifest
