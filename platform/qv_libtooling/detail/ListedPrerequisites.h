#pragma once

#include <string>
#include <vector>

namespace qv_libtooling::detail {

/// Adds `names` to the prerequisites that earlier translation units of this process listed for `dependencyFile` and
/// returns all of them, each once, in first-seen order: a source with several compile commands gets one rule that
/// names every file any of them read.
std::vector<std::string> addListedPrerequisites(const std::string& dependencyFile,
                                                const std::vector<std::string>& names);

/// Test hook: forgets every prerequisite listed so far.
void forgetListedPrerequisites();

}  // namespace qv_libtooling::detail
