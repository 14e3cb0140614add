/*
 * Checks how a Rewrite is built from a Clang fix-it hint and how it is dumped, compared and
 * ordered. The fixture holds a small source file in memory and turns byte offsets into Clang
 * locations, so the hint tests can expect exact lines and columns. The other tests fill the fields
 * by hand and need no source manager. The JSON key follows from the fields: a range with text
 * gives "replace", a range without text "remove", and equal locations "insert".
 */
#include "fnatlas/records/Rewrite.h"

#include <functional>
#include <set>
#include <sstream>

#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/SourceManager.h>
#include <gtest/gtest.h>

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;

// One in-memory file "hint.cpp" with the lines "int a;", "int b;", "int c;".
class RewriteFromHintTest : public ::testing::Test {
 protected:
  clang::SourceLocation at(unsigned offset) const {
    const clang::SourceManager& sources = file_.get();
    return sources.getLocForStartOfFile(sources.getMainFileID()).getLocWithOffset(static_cast<int>(offset));
  }
  clang::CharSourceRange range(unsigned from, unsigned to) const {
    return clang::CharSourceRange::getCharRange(at(from), at(to));
  }
  const clang::SourceManager& sources() const { return file_.get(); }

  // Mutable so that the const helpers above can call get() on it.
  mutable clang::SourceManagerForFile file_{"hint.cpp", "int a;\nint b;\nint c;\n"};
};

TEST_F(RewriteFromHintTest, ReplacementTakesTheRemovalRange) {
  const Rewrite rewrite(clang::FixItHint::CreateReplacement(range(7, 14), "long b;"), sources());
  ASSERT_TRUE(rewrite.isValid());
  EXPECT_EQ(rewrite.begin, SourceLocation("hint.cpp", 2, 1));
  EXPECT_EQ(rewrite.end, SourceLocation("hint.cpp", 3, 1));
  EXPECT_EQ(rewrite.text, "long b;");
  EXPECT_EQ(rewrite.fileId, sources().getMainFileID());
  const Json::Value json = rewrite.toJson();
  EXPECT_EQ(json.getMemberNames(), std::vector<std::string>{"replace"});
  EXPECT_EQ(json["replace"]["begin"], rewrite.begin.getJson());
  EXPECT_EQ(json["replace"]["end"], rewrite.end.getJson());
  EXPECT_EQ(json["replace"]["text"].asString(), "long b;");
}

TEST_F(RewriteFromHintTest, RemovalDumpsBeginAndEndOnly) {
  const Rewrite rewrite(clang::FixItHint::CreateRemoval(range(0, 7)), sources());
  ASSERT_TRUE(rewrite.isValid());
  const Json::Value json = rewrite.toJson();
  EXPECT_EQ(json.getMemberNames(), std::vector<std::string>{"remove"});
  EXPECT_EQ(json["remove"].getMemberNames(), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RewriteFromHintTest, PlainInsertionIsNotValid) {
  // Clang gives a plain insertion an empty removal range at offset 7. Such a hint leaves the
  // rewrite with default locations and no file id, which dumps as null.
  const Rewrite rewrite(clang::FixItHint::CreateInsertion(at(7), "const "), sources());
  EXPECT_FALSE(rewrite.isValid());
  EXPECT_EQ(rewrite.begin, SourceLocation());
  EXPECT_FALSE(rewrite.fileId.has_value());
  EXPECT_TRUE(rewrite.toJson().isNull());
  std::ostringstream text;
  text << rewrite;
  EXPECT_EQ(text.str(), "null");
}

TEST_F(RewriteFromHintTest, InsertionFromRangeTakesThatRange) {
  // The insertion point at offset 0 plays no part; both ends come from the source range.
  const Rewrite rewrite(clang::FixItHint::CreateInsertionFromRange(at(0), range(7, 14)), sources());
  ASSERT_TRUE(rewrite.isValid());
  EXPECT_EQ(rewrite.begin, SourceLocation("hint.cpp", 2, 1));
  EXPECT_EQ(rewrite.end, SourceLocation("hint.cpp", 3, 1));
}

TEST(RewriteTest, EqualLocationsDumpAsInsertWithoutEnd) {
  Rewrite rewrite;
  rewrite.begin = rewrite.end = SourceLocation("a.cpp", 4, 2);
  rewrite.text = "@qvDocumented true";
  const Json::Value json = rewrite.toJson();
  EXPECT_EQ(json.getMemberNames(), std::vector<std::string>{"insert"});
  EXPECT_EQ(json["insert"].getMemberNames(), (std::vector<std::string>{"begin", "text"}));
}

TEST(RewriteTest, SetRunsFromLatestToEarliestAndKeepsOneOfEqualEdits) {
  const auto make = [](std::uint64_t line, std::string text) {
    Rewrite rewrite;
    rewrite.begin = SourceLocation("a.cpp", line);
    rewrite.end = SourceLocation("a.cpp", line + 1);
    rewrite.text = std::move(text);
    return rewrite;
  };
  std::set<Rewrite, std::greater<Rewrite>> rewrites;
  rewrites.insert(make(1, "x"));
  rewrites.insert(make(5, "a"));
  rewrites.insert(make(5, "b"));
  rewrites.insert(make(5, "b"));
  std::vector<std::pair<std::uint64_t, std::string>> order;
  for (const Rewrite& rewrite : rewrites) {
    order.emplace_back(rewrite.begin.line, rewrite.text);
  }
  // Four inserts leave three elements, because the second "b" is equivalent to the first. At equal
  // locations the text decides, which puts "b" before "a".
  EXPECT_EQ(order, (std::vector<std::pair<std::uint64_t, std::string>>{{5, "b"}, {5, "a"}, {1, "x"}}));
  EXPECT_TRUE(make(5, "b") == make(5, "b"));
  EXPECT_TRUE(make(5, "a") != make(5, "b"));
  EXPECT_TRUE(make(5, "b") > make(5, "a"));
}

}  // namespace
}  // namespace fnatlas
