#pragma once

#include <string>

namespace install::repo_config_utils::detail {

/// The path text with every byte of its UTF-8 form that is not allowed in a URL path percent-encoded
/// ("?" and "#", which would start a query or fragment, white space, controls, non-ASCII, ...).
/// Slashes and existing "%" escapes stay as they are, so the text can only lengthen a URL's path.
std::u16string encodeUrlPath(const std::u16string& path);

}  // namespace install::repo_config_utils::detail
