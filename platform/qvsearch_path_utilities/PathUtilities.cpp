/*
 * Converts between text and identifiers and strips repeats from identifier lists.
 */
#include "qvsearch_path_utilities/PathUtilities.h"

#include <set>

namespace CalderWyn::PathManagement {

namespace vfs = foundation::storage::vfs;

std::vector<vfs::AbsoluteIRI> RemoveDuplicateIris(std::vector<vfs::AbsoluteIRI>& iris) {
  std::set<vfs::AbsoluteIRI> seen;
  std::vector<vfs::AbsoluteIRI> kept;
  std::vector<vfs::AbsoluteIRI> removed;
  for (vfs::AbsoluteIRI& iri : iris) {
    // insert copies the identifier into `seen`, so moving the original out afterwards leaves the
    // set intact. For c, a, c, b, a, `kept` becomes c, a, b and `removed` becomes c, a.
    if (seen.insert(iri).second) {
      kept.push_back(std::move(iri));
    } else {
      removed.push_back(std::move(iri));
    }
  }
  iris = std::move(kept);
  return removed;
}

std::u16string GetStringFromIRI(const vfs::AbsoluteIRI& iri) { return iri.toString(); }

vfs::AbsoluteIRI GetIRIFromString(const std::u16string& text) {
  // Only a leading slash marks a local path.
  if (!text.empty() && text.front() == u'/') {
    return vfs::AbsoluteIRI::fromLocalPath(text);
  }
  return vfs::AbsoluteIRI(text);
}

}  // namespace CalderWyn::PathManagement
