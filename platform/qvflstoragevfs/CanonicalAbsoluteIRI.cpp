/*
 * Joins the relative path to the base as text, keeps scheme and authority as they are, and
 * rebuilds the rest from its segments. "?" and "#" get no special treatment.
 */
#include "qvflstoragevfs/CanonicalAbsoluteIRI.h"

#include <vector>

namespace foundation::storage::vfs {
namespace {

// Where the path of `text` begins: after "scheme:" and, when present, the "//authority".
std::size_t pathStart(const std::u16string& text, std::size_t schemeLength) {
  const std::size_t afterScheme = schemeLength + 1;
  if (text.compare(afterScheme, 2, u"//") != 0) {
    return afterScheme;
  }
  const std::size_t authorityEnd = text.find(u'/', afterScheme + 2);
  return authorityEnd == std::u16string::npos ? text.size() : authorityEnd;
}

// `path` without empty, "." and ".." segments ("..", at the root, stays at the root).
std::u16string canonicalPath(const std::u16string& path) {
  std::vector<std::u16string> segments;
  std::size_t begin = 0;
  // `<=` admits a final empty segment after a trailing slash; it is dropped below, and `begin`
  // then becomes size + 1, which ends the loop.
  while (begin <= path.size()) {
    std::size_t end = path.find(u'/', begin);
    if (end == std::u16string::npos) {
      end = path.size();
    }
    const std::u16string segment = path.substr(begin, end - begin);
    if (segment == u"..") {
      if (!segments.empty()) {
        segments.pop_back();
      }
    } else if (!segment.empty() && segment != u".") {
      segments.push_back(segment);
    }
    begin = end + 1;
  }
  const bool absolute = !path.empty() && path.front() == u'/';
  std::u16string result = absolute ? u"/" : u"";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    result += (i == 0 ? u"" : u"/") + segments[i];
  }
  return result;
}

AbsoluteIRI canonicalIRI(const AbsoluteIRI& base, const std::u16string& relativePath) {
  std::u16string text = base.toString();
  if (!relativePath.empty()) {
    text += u'/' + relativePath;
  }
  const std::size_t start = pathStart(text, base.scheme().size());
  return AbsoluteIRI(text.substr(0, start) + canonicalPath(text.substr(start)));
}

}  // namespace

CanonicalAbsoluteIRI::CanonicalAbsoluteIRI(const AbsoluteIRI& base, const std::u16string& relativePath)
    : m_iri(canonicalIRI(base, relativePath)) {}

}  // namespace foundation::storage::vfs
