#pragma once

#include "qvinstall_validatefolder/qvinstall_validatefolder_export.h"

#include <stdexcept>

/// Failures of the install-folder validator: each is its own kind of refused destination folder.
namespace install::validatefolder {

#define QV_FOLDER_VALIDATOR_EXCEPTION(Name)                                \
  class QVINSTALL_VALIDATEFOLDER_EXPORT Name : public std::runtime_error { \
   public:                                                                 \
    using std::runtime_error::runtime_error;                               \
    ~Name() override;                                                      \
  }

/// The destination cannot be written.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorExceptionWritePermission);
/// The destination could not be created.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorFailedToCreateFolder);
/// The destination holds characters outside ASCII.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorExceptionNonEnglishCharacter);
/// The destination holds characters that are not allowed, or names a private folder.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorExceptionInvalidCharacter);
/// The destination exists as a file.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorNotADirectory);
/// The destination is a relative path.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorAbsolutePath);
/// The destination lies in the user's application data folder.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderContainsUsersDefaultAppDataError);
/// The destination is the installer's own folder.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderIsInstallerRootError);
/// The destination ends in dots, which Windows drops.
QV_FOLDER_VALIDATOR_EXCEPTION(FolderValidatorExceptionTrailingDotsOnWindows);

#undef QV_FOLDER_VALIDATOR_EXCEPTION

}  // namespace install::validatefolder
