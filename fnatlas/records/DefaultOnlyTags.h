#pragma once

#include <set>
#include <string>
#include <vector>

#include "fnatlas/records/SimpleDoxygenTag.h"

namespace fnatlas {

/// The eight tags that only the default four-argument implementation may carry, in report order.
const std::vector<std::string>& DefaultOnlyTagNames();

/// Fatal error 4 listing every collected default-only tag occurrence; `tags` must not be empty.
[[noreturn]] void reportDefaultOnlyTags(const std::set<SimpleDoxygenTag>& tags);

}  // namespace fnatlas
