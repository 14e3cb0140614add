/*
 * Pins down how `Value` picks a kind on construction, reports a wrong conversion, looks up keys
 * and compares.
 */
#include "qvfoundation_json/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation::json {
namespace {

struct KindCase {
  Value value;
  std::string_view kind;
};

TEST(ValueTest, EachConstructorHoldsItsKind) {
  // Literal types choose the kind: `-3` is an `int` and becomes int64, `3u` becomes uint64, and
  // `1.5f` stays a float.
  const KindCase cases[] = {
      {Value(), "undefined"},        {Value(nullptr), "null"},    {Value(true), "bool"},
      {Value(1.5), "double"},        {Value(1.5f), "float"},      {Value(-3), "int64"},
      {Value(3u), "uint64"},         {Value("text"), "string"},   {Value(std::string("t")), "string"},
      {Value(Array{1, 2}), "array"}, {Value(Object{}), "object"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.value.kindName(), c.kind);
  }
}

TEST(ValueTest, ReadingAnotherKindNamesBothKinds) {
  const Value number(2.0);
  EXPECT_EQ(number.as<double>(), 2.0);
  try {
    (void)number.as<std::string>();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid conversion: double to string");
  }
}

TEST(ValueTest, KeyLookupFindsMemberOrSharedUndefined) {
  const Value object(Object{{"name", "repo"}});
  EXPECT_EQ(object["name"].as<std::string>(), "repo");
  // Compares addresses, not contents: a failed lookup must return the shared object itself, not an
  // equal copy.
  EXPECT_EQ(&object["missing"], &Value::UNDEFINED);
  try {
    (void)Value(Array{})["name"];
    // Reached only if the lookup does not throw; an array has no keys, so even an empty one is
    // refused.
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid conversion: array to object");
  }
}

TEST(ValueTest, EqualityComparesKindAndContents) {
  EXPECT_EQ(Value(Object{{"a", Array{1, "x"}}}), Value(Object{{"a", Array{1, "x"}}}));
  // The number is the same, but int64 and uint64 are different kinds and so never equal.
  EXPECT_NE(Value(1), Value(1u));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(), Value(nullptr));
}

}  // namespace
}  // namespace foundation::json
