#include "qv_libtooling/DependencyFile.h"

#include <map>
#include <set>
#include <vector>

#include "qv_libtooling/detail/MakeRule.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {

bool createDependencyFile(std::string path, const std::unordered_multimap<std::string, std::string>& dependencies) {
  if (path.empty()) {
    return true;
  }
  std::map<std::string, std::set<std::string>> rules;
  for (const auto& [target, dependency] : dependencies) {
    rules[target].insert(dependency);
  }
  std::string text;
  for (const auto& [target, prerequisites] : rules) {
    text += detail::formatMakeRule(target, {prerequisites.begin(), prerequisites.end()});
  }
  return !support::writeFileSafely(path, text, support::WhenUnchanged::Keep);
}

}  // namespace qv_libtooling
