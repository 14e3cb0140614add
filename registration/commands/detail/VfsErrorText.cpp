/*
 * Turns a virtual-file-system error code into log text. A fixed table gives the key of the code's
 * message, and the message catalog then supplies the text with the location filled in.
 */
#include "registration/commands/detail/VfsErrorText.h"

#include <algorithm>
#include <iterator>

#include "qvflstoragevfs/Exception.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {
namespace {

namespace vfs = foundation::storage::vfs;

// One table row: an error code and the last part of its message's catalog identifier.
struct CatalogKey {
  int errorCode;
  const char* key;
};

// Searched from the top, so the first row with a code wins. A new code needs a row here as well as
// a catalog message, or it gets the fixed text below.
constexpr CatalogKey kCatalogKeys[] = {
    {vfs::INVALID_LOCATION, "invalidLocation"},    {vfs::PERMISSION_DENIED, "permissionDenied"},
    {vfs::RESOURCE_NOT_FOUND, "resourceNotFound"}, {vfs::READ_ONLY_PROVIDER, "readOnlyProvider"},
    {vfs::FILE_TOO_LARGE, "fileTooLarge"},         {vfs::RESOURCE_IN_USE, "resourceInUse"},
    {vfs::NO_SPACE_LEFT, "noSpaceLeft"},           {vfs::IO_ERROR, "ioError"},
    {vfs::UNKNOWN_ERROR, "unknownError"},
};

}  // namespace

std::u16string vfsErrorText(int errorCode, const std::u16string& location) {
  const auto* found = std::find_if(std::begin(kCatalogKeys), std::end(kCatalogKeys),
                                   [errorCode](const CatalogKey& entry) { return entry.errorCode == errorCode; });
  if (found == std::end(kCatalogKeys)) {
    return u"Unexpected error code from vfs::Exception";
  }
  // For vfs::IO_ERROR the key is "ioError", and the location becomes argument 0 of that message.
  resource_core::BaseMsgID message("KORVEN:virtualfilesystem", found->key, 1);
  message.set_argument(0, location);
  return fl::i18n::MessageCatalog::get_message(message);
}

}  // namespace registration::commands::detail
