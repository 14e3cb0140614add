#pragma once

#include <string_view>

namespace registration::commands::detail {

/// The platform code that names this platform's folders below the product root.
inline constexpr std::u16string_view kPlatformCode = u"tuxamd64";

/// The separator between the folders of a search-path list.
inline constexpr std::u16string_view kPathListSeparator = u":";

}  // namespace registration::commands::detail
