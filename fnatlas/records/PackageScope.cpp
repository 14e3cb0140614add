/*
 * Converts package scopes to and from text through one table that holds a printed and a lower-case
 * spelling for each scope. Printing looks the scope up by key, while parsing lowers the input and
 * searches the spellings.
 */
#include "fnatlas/records/PackageScope.h"
#include "support/AsciiCase.h"

#include <map>
#include <ostream>
#include <stdexcept>

namespace fnatlas {

namespace {

struct ScopeSpelling {
  std::string printed;
  std::string lowerCase;
};

const std::map<PackageScope, ScopeSpelling> kScopeSpellings = {
    {PackageScope::NotProvided, {"NotProvided", "notprovided"}},
    {PackageScope::Public, {"Public", "public"}},
    {PackageScope::Private, {"Private", "private"}},
    {PackageScope::LegacyPath, {"LegacyPath", "legacypath"}},
};

}  // namespace

std::ostream& operator<<(std::ostream& out, PackageScope scope) { return out << toString(scope); }

const std::string& toString(PackageScope scope) {
  // Static because the function returns a reference, which must stay valid for a value outside the
  // table as well.
  static const std::string unknown = "unknown PackageScope";
  const auto found = kScopeSpellings.find(scope);
  return found == kScopeSpellings.end() ? unknown : found->second.printed;
}

PackageScope parsePackageScope(const std::string& text) {
  const std::string lowered = support::asciiLowerCase(text);
  for (const auto& [scope, spelling] : kScopeSpellings) {
    // "LEGACYPATH" is lowered and matches LegacyPath. "NotProvided" has a row for printing, so it
    // must be excluded here to end in the exception.
    if (spelling.lowerCase == lowered && scope != PackageScope::NotProvided) {
      return scope;
    }
  }
  throw std::invalid_argument(text);
}

}  // namespace fnatlas
