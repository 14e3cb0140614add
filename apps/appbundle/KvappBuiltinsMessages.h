#pragma once

#include <type_traits>

#include "apps/appbundle/detail/MessageTextArgument.h"
#include "qvi18n/i18n.h"

/// Message identifiers of the catalog component "kvapp_builtins:kvapp_builtins".
namespace kvapp_builtins::kvapp_builtins {

/// The catalog component of every identifier below.
inline constexpr const char* kComponent = "kvapp_builtins:kvapp_builtins";

/// The app manifest could not be processed (schema, parser or writer failure).
class KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR : public resource_core::BaseMsgID {
 public:
  KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR() : BaseMsgID(kComponent, "KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR", 0) {}
};

/// The app manifest is not well-formed or not valid; the argument is the parser's message.
class KVAPP_BUILTINS_XML_READ_ERROR : public resource_core::BaseMsgID {
 public:
  template <class CharPointer>
  requires std::is_convertible_v<CharPointer, const char*>
  explicit KVAPP_BUILTINS_XML_READ_ERROR(CharPointer message)
      : BaseMsgID(kComponent, "KVAPP_BUILTINS_XML_READ_ERROR", 1) {
    set_argument(0, detail::textArgument(message));
  }
};

/// The manifest's signature is missing or does not match its contents.
class KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION : public resource_core::BaseMsgID {
 public:
  KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION()
      : BaseMsgID(kComponent, "KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION", 0) {}
};

/// The app properties of a package could not be read.
class KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR : public resource_core::BaseMsgID {
 public:
  KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR()
      : BaseMsgID(kComponent, "KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR", 0) {}
};

/// A package is not valid; the argument is the package path.
class KVAPP_BUILTINS_INVALID_PACKAGE_ERROR : public resource_core::BaseMsgID {
 public:
  template <class CharPointer>
  requires std::is_convertible_v<CharPointer, const char*>
  explicit KVAPP_BUILTINS_INVALID_PACKAGE_ERROR(CharPointer packagePath)
      : BaseMsgID(kComponent, "KVAPP_BUILTINS_INVALID_PACKAGE_ERROR", 1) {
    set_argument(0, detail::textArgument(packagePath));
  }
};

/// A package could not be extracted; the arguments are the package path and the destination folder.
class KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR : public resource_core::BaseMsgID {
 public:
  template <class PackagePointer, class FolderPointer>
  requires std::is_convertible_v<PackagePointer, const char16_t*> &&
           std::is_convertible_v<FolderPointer, const char16_t*>
  KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR(PackagePointer packagePath, FolderPointer destinationFolder)
      : BaseMsgID(kComponent, "KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR", 2) {
    set_argument(0, detail::textArgument(packagePath));
    set_argument(1, detail::textArgument(destinationFolder));
  }
};

}  // namespace kvapp_builtins::kvapp_builtins
