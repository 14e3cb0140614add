/*
 * Defines the destructors of the folder validator's exceptions, one for each class the header's
 * macro declares. The classes share no base below std::runtime_error, so a handler tells them
 * apart by type. A class added through the macro also needs its destructor here, or linking fails.
 */
#include "qvinstall_validatefolder/FolderValidatorException.h"

namespace install::validatefolder {

FolderValidatorExceptionWritePermission::~FolderValidatorExceptionWritePermission() = default;
FolderValidatorFailedToCreateFolder::~FolderValidatorFailedToCreateFolder() = default;
FolderValidatorExceptionNonEnglishCharacter::~FolderValidatorExceptionNonEnglishCharacter() = default;
FolderValidatorExceptionInvalidCharacter::~FolderValidatorExceptionInvalidCharacter() = default;
FolderValidatorNotADirectory::~FolderValidatorNotADirectory() = default;
FolderValidatorAbsolutePath::~FolderValidatorAbsolutePath() = default;
FolderContainsUsersDefaultAppDataError::~FolderContainsUsersDefaultAppDataError() = default;
FolderIsInstallerRootError::~FolderIsInstallerRootError() = default;
FolderValidatorExceptionTrailingDotsOnWindows::~FolderValidatorExceptionTrailingDotsOnWindows() = default;

}  // namespace install::validatefolder
