/*
 * Checks the lookups that describe the indexing operations: the two-way map between operations and
 * names, and the table of function names and flags per operation. The first test walks the
 * enumerators as integers, the second gives both directions of the map an unknown key, and the
 * last pins three table rows.
 */
#include "fnatlas/records/OzkIndexingOperation.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace fnatlas::ozkIndexing {
namespace {

TEST(OzkIndexingOperationTest, NamesRoundTripForEveryOperation) {
  EXPECT_EQ(getOperationNames().size(), 11u);
  // The walk needs ParenReference to be the lowest and FromParenAssignment the highest value, with
  // no gaps between them; 11 and -1 must fall outside.
  for (std::int32_t value = ParenReference; value <= FromParenAssignment; ++value) {
    const auto operation = static_cast<OzkIndexingOperation>(value);
    SCOPED_TRACE(value);
    EXPECT_TRUE(isKnownOperation(value));
    EXPECT_EQ(fromString(toString(operation)), operation);
    EXPECT_TRUE(getOperationNames().contains(toString(operation)));
    EXPECT_TRUE(getOperationInfoTable().contains(operation));
  }
  EXPECT_EQ(toString(BraceAssignList), "BraceAssignList");
  EXPECT_FALSE(isKnownOperation(11));
  EXPECT_FALSE(isKnownOperation(-1));
}

TEST(OzkIndexingOperationTest, UnknownKeysThrowOutOfRange) {
  // A lookup that returns is reported by ADD_FAILURE, and an exception of another type escapes and
  // fails the test as well.
  const auto expectInvalidKey = [](const auto& lookup) {
    try {
      lookup();
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "bimap<>: invalid key");
    }
  };
  expectInvalidKey([] { toString(static_cast<OzkIndexingOperation>(11)); });
  // Names are matched with their letter case, so a small first letter makes the key unknown.
  expectInvalidKey([] { fromString("parenReference"); });
}

TEST(OzkIndexingOperationTest, TableRowsOfTheRequiredDefaultOperations) {
  const OzkIndexingOperationInfo& reference = getOperationInfoTable().at(ParenReference);
  EXPECT_EQ(reference.defaultSignatureCheck, "isDefaultParenReferenceSig");
  EXPECT_EQ(reference.addFunction, "addDefaultOrOptimizedParenReference");
  EXPECT_EQ(reference.variantsMember, "parenReference");
  EXPECT_EQ(reference.registerFunction, "registerParenReferenceVariant");
  EXPECT_TRUE(reference.valueFromOutput);
  // One expectation covers three flags: it holds when all of them are false, just as the && below
  // needs all three to be true.
  EXPECT_FALSE(reference.valueFromSecondInput || reference.indicesAfterValue || reference.passesFalse);

  const OzkIndexingOperationInfo& assign = getOperationInfoTable().at(ParenAssign);
  EXPECT_EQ(assign.registerFunction, "registerParenAssignVariant");
  EXPECT_FALSE(assign.valueFromOutput);
  EXPECT_TRUE(assign.valueFromSecondInput && assign.indicesAfterValue && assign.passesFalse);

  // ParenDeleteQuote registers through the ParenDelete functions.
  const OzkIndexingOperationInfo& quote = getOperationInfoTable().at(ParenDeleteQuote);
  EXPECT_EQ(quote.defaultSignatureCheck, "isDefaultParenDeleteQuoteSig");
  EXPECT_EQ(quote.addFunction, "addDefaultOrOptimizedParenDelete");
  EXPECT_EQ(quote.registerFunction, "registerParenDeleteVariant");
}

}  // namespace
}  // namespace fnatlas::ozkIndexing
