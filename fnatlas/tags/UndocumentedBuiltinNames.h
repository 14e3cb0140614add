#pragma once

#include <string>

namespace fnatlas {

/// True when a builtin without a qvDocumented tag is undocumented by default: its name begins with an
/// underscore, contains ".internal.", or is one of the product's builtins listed as undocumented.
bool isUndocumentedByDefault(const std::string& builtinName);

}  // namespace fnatlas
