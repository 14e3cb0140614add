/*
 * Collects, for the life of the process, the prerequisites listed for each dependency file, so
 * repeated calls for one file return a growing list.
 */
#include "qv_libtooling/detail/ListedPrerequisites.h"

#include <map>
#include <set>

namespace qv_libtooling::detail {
namespace {

// The vector keeps first-seen order while the set finds duplicates; a name enters both together.
struct Prerequisites {
  std::vector<std::string> inOrder;
  std::set<std::string> seen;
};

std::map<std::string, Prerequisites>& listedByFile() {
  static std::map<std::string, Prerequisites> listed;
  return listed;
}

}  // namespace

std::vector<std::string> addListedPrerequisites(const std::string& dependencyFile,
                                                const std::vector<std::string>& names) {
  Prerequisites& listed = listedByFile()[dependencyFile];
  for (const std::string& name : names) {
    if (listed.seen.insert(name).second) {
      listed.inOrder.push_back(name);
    }
  }
  return listed.inOrder;
}

void forgetListedPrerequisites() { listedByFile().clear(); }

}  // namespace qv_libtooling::detail
