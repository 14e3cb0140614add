#pragma once

#include <string>

#include "installer/interfaces/fileops/fileopsapi_export.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvkpm_package_metadata/ComponentIdentifier.h"

namespace install::file_ops {

/// Base of the failures of a file-operation engine; may name the package concerned, by identifier or by display
/// name. The four texts (error code, primary message, secondary message, location) are kept as given. Each subclass
/// below tells one kind of failure and takes those of these constructors that its kind has; the others are deleted.
class FILEOPSAPI_EXPORT FileOpsException : public install::cpputil::InstallerException {
 public:
  /// A failure described by one message.
  explicit FileOpsException(std::string message);
  /// A failure described by the four texts.
  FileOpsException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                   std::string location);
  /// A failure of the package shown to the user as `displayName`.
  FileOpsException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                   std::string location, std::string displayName);
  /// A failure of the package `packageIdentifier`.
  FileOpsException(std::string errorCode, std::string primaryErrorMessage, std::string secondaryErrorMessage,
                   std::string location, CalderWyn::KorvenComponents::ComponentIdentifier packageIdentifier);
  ~FileOpsException() override;

  /// The package concerned; the default identifier when none was given.
  CalderWyn::KorvenComponents::ComponentIdentifier getPackageIdentifier() const;
  /// The display name of the package concerned; empty when none was given.
  std::string getDisplayName() const;

 private:
  CalderWyn::KorvenComponents::ComponentIdentifier m_packageIdentifier;
  std::string m_displayName;
};

/// An operation was asked for with an argument the engine cannot work with.
class FILEOPSAPI_EXPORT FileOpsInvalidArgException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsInvalidArgException(std::string, std::string, std::string, std::string) = delete;
  ~FileOpsInvalidArgException() override;
};

/// An archive could not be downloaded.
class FILEOPSAPI_EXPORT FileOpsDownloadException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsDownloadException(std::string, std::string, std::string, std::string) = delete;
  ~FileOpsDownloadException() override;
};

/// An archive could not be extracted.
class FILEOPSAPI_EXPORT FileOpsExtractException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsExtractException(std::string, std::string, std::string, std::string) = delete;
  ~FileOpsExtractException() override;
};

/// An operation stopped because the installation was asked to stop.
class FILEOPSAPI_EXPORT FileOpsInterruptedException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsInterruptedException(std::string, std::string, std::string, std::string, std::string) = delete;
  FileOpsInterruptedException(std::string, std::string, std::string, std::string,
                              CalderWyn::KorvenComponents::ComponentIdentifier) = delete;
  ~FileOpsInterruptedException() override;
};

/// An archive could not be copied.
class FILEOPSAPI_EXPORT FileOpsCopyException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsCopyException(std::string, std::string, std::string, std::string) = delete;
  FileOpsCopyException(std::string, std::string, std::string, std::string, std::string) = delete;
  ~FileOpsCopyException() override;
};

/// An operation failed for a reason the engine does not name.
class FILEOPSAPI_EXPORT FileOpsUnknownException : public FileOpsException {
 public:
  using FileOpsException::FileOpsException;
  FileOpsUnknownException(std::string, std::string, std::string, std::string, std::string) = delete;
  FileOpsUnknownException(std::string, std::string, std::string, std::string,
                          CalderWyn::KorvenComponents::ComponentIdentifier) = delete;
  ~FileOpsUnknownException() override;
};

}  // namespace install::file_ops
