#pragma once

#include "installer/file_manifest/filemanifest_export.h"

#include <string>

#include "qvinstall_cpputil/cpputil.h"

namespace install::file_manifest {

/// Base of every failure of the manifest writer and reader; always with an empty error code and location.
class FILEMANIFEST_EXPORT FileManifestException : public install::cpputil::InstallerException {
 public:
  FileManifestException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                        std::string location)
      : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                           std::move(location)) {}
  ~FileManifestException() override;
};

/// The writer could not produce `FileManifest.xml`.
class FILEMANIFEST_EXPORT FileManifestGenerateException : public FileManifestException {
 public:
  using FileManifestException::FileManifestException;
  ~FileManifestGenerateException() override;
};

/// The reader could not open, parse or interpret `FileManifest.xml`.
class FILEMANIFEST_EXPORT FileManifestParseException : public FileManifestException {
 public:
  using FileManifestException::FileManifestException;
  ~FileManifestParseException() override;
};

/// The stored checksum of `FileManifest.xml` does not match its text.
class FILEMANIFEST_EXPORT FileManifestChecksumMismatchException : public FileManifestException {
 public:
  using FileManifestException::FileManifestException;
  ~FileManifestChecksumMismatchException() override;
};

}  // namespace install::file_manifest
