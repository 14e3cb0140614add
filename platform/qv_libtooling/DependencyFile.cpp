#include "qv_libtooling/DependencyFile.h"

#include <map>
#include <set>
#include <vector>

#include "qv_libtooling/detail/AtomicFileWrite.h"
#include "qv_libtooling/detail/MakeRule.h"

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
  return detail::writeFileAtomically(path, text);
}

}  // namespace qv_libtooling
