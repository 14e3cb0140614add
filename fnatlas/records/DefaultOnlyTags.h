#pragma once

#include <set>

#include "fnatlas/records/SimpleDoxygenTag.h"

namespace fnatlas {

/// Fatal error 4 naming the eight tags that only the default four-argument implementation may carry, then listing
/// every collected occurrence of them; `tags` must not be empty.
[[noreturn]] void reportDefaultOnlyTags(const std::set<SimpleDoxygenTag>& tags);

}  // namespace fnatlas
