/*
 * Defines the destructor out of line, which anchors the interface's vtable here.
 */
#include "hookpoints/CustomExtensionMetadataProvider.h"

namespace hookpoints {

CustomExtensionMetadataProvider::~CustomExtensionMetadataProvider() = default;

}  // namespace hookpoints
