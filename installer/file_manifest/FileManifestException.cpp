#include "installer/file_manifest/FileManifestException.h"

namespace install::file_manifest {

// Out-of-line destructors give the family one home for its type information and virtual tables.
FileManifestException::~FileManifestException() = default;
FileManifestGenerateException::~FileManifestGenerateException() = default;
FileManifestParseException::~FileManifestParseException() = default;
FileManifestChecksumMismatchException::~FileManifestChecksumMismatchException() = default;

}  // namespace install::file_manifest
