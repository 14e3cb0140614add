#include "interfaces/fileops/FileOpsException.h"

#include <utility>

namespace install::file_ops {

using CalderWyn::KorvenComponents::ComponentIdentifier;

FileOpsException::FileOpsException(std::string message) : InstallerException(std::move(message)) {}

FileOpsException::FileOpsException(std::string errorCode, std::string primaryErrorMessage,
                                   std::string secondaryErrorMessage, std::string location)
    : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                         std::move(location)) {}

FileOpsException::FileOpsException(std::string errorCode, std::string primaryErrorMessage,
                                   std::string secondaryErrorMessage, std::string location, std::string displayName)
    : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                         std::move(location)),
      m_displayName(std::move(displayName)) {}

FileOpsException::FileOpsException(std::string errorCode, std::string primaryErrorMessage,
                                   std::string secondaryErrorMessage, std::string location,
                                   ComponentIdentifier packageIdentifier)
    : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                         std::move(location)),
      m_packageIdentifier(std::move(packageIdentifier)) {}

FileOpsException::~FileOpsException() = default;

ComponentIdentifier FileOpsException::getPackageIdentifier() const { return m_packageIdentifier; }

std::string FileOpsException::getDisplayName() const { return m_displayName; }

FileOpsInvalidArgException::FileOpsInvalidArgException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsInvalidArgException::FileOpsInvalidArgException(std::string errorCode, std::string primaryErrorMessage,
                                                       std::string secondaryErrorMessage, std::string location,
                                                       std::string displayName)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(displayName)) {}

FileOpsInvalidArgException::FileOpsInvalidArgException(std::string errorCode, std::string primaryErrorMessage,
                                                       std::string secondaryErrorMessage, std::string location,
                                                       ComponentIdentifier packageIdentifier)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(packageIdentifier)) {}

FileOpsInvalidArgException::~FileOpsInvalidArgException() = default;

FileOpsDownloadException::FileOpsDownloadException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsDownloadException::FileOpsDownloadException(std::string errorCode, std::string primaryErrorMessage,
                                                   std::string secondaryErrorMessage, std::string location,
                                                   std::string displayName)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(displayName)) {}

FileOpsDownloadException::FileOpsDownloadException(std::string errorCode, std::string primaryErrorMessage,
                                                   std::string secondaryErrorMessage, std::string location,
                                                   ComponentIdentifier packageIdentifier)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(packageIdentifier)) {}

FileOpsDownloadException::~FileOpsDownloadException() = default;

FileOpsExtractException::FileOpsExtractException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsExtractException::FileOpsExtractException(std::string errorCode, std::string primaryErrorMessage,
                                                 std::string secondaryErrorMessage, std::string location,
                                                 std::string displayName)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(displayName)) {}

FileOpsExtractException::FileOpsExtractException(std::string errorCode, std::string primaryErrorMessage,
                                                 std::string secondaryErrorMessage, std::string location,
                                                 ComponentIdentifier packageIdentifier)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(packageIdentifier)) {}

FileOpsExtractException::~FileOpsExtractException() = default;

FileOpsInterruptedException::FileOpsInterruptedException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsInterruptedException::FileOpsInterruptedException(std::string errorCode, std::string primaryErrorMessage,
                                                         std::string secondaryErrorMessage, std::string location)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location)) {}

FileOpsInterruptedException::~FileOpsInterruptedException() = default;

FileOpsCopyException::FileOpsCopyException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsCopyException::FileOpsCopyException(std::string errorCode, std::string primaryErrorMessage,
                                           std::string secondaryErrorMessage, std::string location,
                                           ComponentIdentifier packageIdentifier)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location), std::move(packageIdentifier)) {}

FileOpsCopyException::~FileOpsCopyException() = default;

FileOpsUnknownException::FileOpsUnknownException(std::string message) : FileOpsException(std::move(message)) {}

FileOpsUnknownException::FileOpsUnknownException(std::string errorCode, std::string primaryErrorMessage,
                                                 std::string secondaryErrorMessage, std::string location)
    : FileOpsException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                       std::move(location)) {}

FileOpsUnknownException::~FileOpsUnknownException() = default;

}  // namespace install::file_ops
