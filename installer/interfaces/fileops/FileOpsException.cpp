/*
 * Builds the failures of the file-operation engine. The texts are moved on to InstallerException,
 * and FileOpsException itself stores just the package, as an identifier or as a display name. No
 * constructor sets both, so a handler must expect either getter to return a default value. The
 * subclasses inherit these constructors and add no state; their type alone tells the kind of
 * failure.
 */
#include "installer/interfaces/fileops/FileOpsException.h"

#include <utility>

namespace install::file_ops {

using CalderWyn::KorvenComponents::ComponentIdentifier;

FileOpsException::FileOpsException(std::string message) : InstallerException(std::move(message)) {}

FileOpsException::FileOpsException(std::string errorCode, std::string primaryErrorMessage,
                                   std::string secondaryErrorMessage, std::string location)
    : InstallerException(std::move(errorCode), std::move(primaryErrorMessage), std::move(secondaryErrorMessage),
                         std::move(location)) {}

// The type of the fifth argument picks between this overload and the next: a string fills the
// display name, a ComponentIdentifier the identifier.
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

// Being defined here and not inline, the destructors tie each class's vtable and type information
// to this library under the Itanium C++ ABI, which a catch in another library relies on to match
// the type.
FileOpsException::~FileOpsException() = default;

ComponentIdentifier FileOpsException::getPackageIdentifier() const { return m_packageIdentifier; }

std::string FileOpsException::getDisplayName() const { return m_displayName; }

FileOpsInvalidArgException::~FileOpsInvalidArgException() = default;
FileOpsDownloadException::~FileOpsDownloadException() = default;
FileOpsExtractException::~FileOpsExtractException() = default;
FileOpsInterruptedException::~FileOpsInterruptedException() = default;
FileOpsCopyException::~FileOpsCopyException() = default;
FileOpsUnknownException::~FileOpsUnknownException() = default;

}  // namespace install::file_ops
