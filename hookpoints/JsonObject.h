#pragma once

#include <map>
#include <string>

#include "qvfoundation_json/Value.h"

namespace hookpoints {

/// JSON object form of the registration-point records: values ordered by key text.
using JsonObject = std::map<std::string, foundation::json::Value>;

}  // namespace hookpoints
