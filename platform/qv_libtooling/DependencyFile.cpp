/*
 * Groups target and prerequisite pairs into make rules and writes them as one file.
 */
#include "qv_libtooling/DependencyFile.h"

#include <map>
#include <set>
#include <vector>

#include "qv_libtooling/detail/MakeRule.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {

std::string dependencyFileText(const std::unordered_multimap<std::string, std::string>& dependencies) {
  // Sorted containers drop duplicate pairs and hide the multimap's unspecified order, so equal
  // dependencies give equal text and the file can be kept.
  std::map<std::string, std::set<std::string>> rules;
  for (const auto& [target, dependency] : dependencies) {
    rules[target].insert(dependency);
  }
  std::string text;
  for (const auto& [target, prerequisites] : rules) {
    text += detail::formatMakeRule(target, {prerequisites.begin(), prerequisites.end()});
  }
  return text;
}

bool createDependencyFile(std::string path, const std::unordered_multimap<std::string, std::string>& dependencies) {
  if (path.empty()) {
    return true;
  }
  // The writer's result tests true on failure, hence the negation.
  return !support::writeFileSafely(path, dependencyFileText(dependencies), support::WhenUnchanged::Keep);
}

}  // namespace qv_libtooling
