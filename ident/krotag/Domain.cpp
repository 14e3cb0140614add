/*
 * Gives domain codes their display names from one constant table, which name, isKnown and the
 * stream operator all reach through findDomain. A code counts as known only if it has a row there,
 * so a new enumerator needs a row as well.
 */
#include "ident/krotag/Domain.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace krotag {
namespace {

struct DomainName {
  Domain domain;
  std::string_view name;
};

// The size must equal the number of rows. A larger one would still compile, but its zero-filled
// rest would make Invalid (0) known under an empty name.
constexpr std::array<DomainName, 10> kDomainNames{{
    {Domain::Workbay, "Workbay"},
    {Domain::Tabulon, "Tabulon"},
    {Domain::Generic, "Generic"},
    {Domain::KORVEN, "KORVEN"},
    {Domain::Proofline, "Proofline"},
    {Domain::Requirements, "Requirements"},
    {Domain::Physmesh, "Physmesh"},
    {Domain::Chartwise, "Chartwise"},
    {Domain::Blockwave, "Blockwave"},
    {Domain::Trialkit, "Trialkit"},
}};

// The returned pointer refers to the constant table and stays valid; it is null for Invalid and
// for unlisted codes.
const DomainName* findDomain(Domain domain) {
  const auto* found = std::find_if(kDomainNames.begin(), kDomainNames.end(),
                                   [domain](const DomainName& entry) { return entry.domain == domain; });
  return found == kDomainNames.end() ? nullptr : found;
}

}  // namespace

std::string_view name(Domain domain) {
  const DomainName* found = findDomain(domain);
  return found ? found->name : std::string_view("Invalid");
}

bool isKnown(Domain domain) { return findDomain(domain) != nullptr; }

std::ostream& operator<<(std::ostream& out, Domain domain) { return out << name(domain); }

}  // namespace krotag
