/*
 * Checks the name, the known flag and the streamed form of domain codes against one table,
 * covering both known codes and ones that must come out as Invalid.
 */
#include "ident/krotag/Domain.h"

#include <gtest/gtest.h>

#include <sstream>

namespace krotag {
namespace {

struct DomainCase {
  std::uint16_t code;
  std::string_view name;
  bool known;
};

// The last row is 4294, whose low 12 bits are 198: it must not pass for Generic, so the lookup has
// to use the full code. 97 directly follows a known code, and 4095 is the largest value the 12-bit
// domain field can hold.
constexpr DomainCase kDomainCases[] = {
    {96, "Workbay", true},    {119, "Tabulon", true},         {198, "Generic", true},  {395, "KORVEN", true},
    {498, "Proofline", true}, {560, "Requirements", true},    {578, "Physmesh", true}, {581, "Chartwise", true},
    {587, "Blockwave", true}, {755, "Trialkit", true},        {0, "Invalid", false},   {4095, "Invalid", false},
    {97, "Invalid", false},   {198 + 4096, "Invalid", false},
};

TEST(KrotagDomainTest, NamesAndKnownCodes) {
  for (const DomainCase& c : kDomainCases) {
    SCOPED_TRACE(c.code);
    const auto domain = static_cast<Domain>(c.code);
    EXPECT_EQ(name(domain), c.name);
    EXPECT_EQ(isKnown(domain), c.known);
    std::ostringstream out;
    out << domain;
    EXPECT_EQ(out.str(), c.name);
  }
}

}  // namespace
}  // namespace krotag
