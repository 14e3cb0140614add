/*
 * Tests the location value from construction to output: tidying of file names, ordering, text and
 * JSON forms, a binary archive round trip, and conversion from positions in a parsed source.
 */
#include "qv_libtooling/SourceLocation.h"

#include <set>
#include <sstream>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>
#include <json/writer.h>

namespace qv_libtooling {
namespace {

std::string printed(const SourceLocation& location) {
  std::ostringstream out;
  out << location;
  return out.str();
}

TEST(SourceLocation, DefaultIsEmptyFileLineZeroNoColumn) {
  const SourceLocation location;
  EXPECT_EQ(location.file, SourceLocation::fixFilename(""));
  EXPECT_EQ(location.line, 0u);
  EXPECT_FALSE(location.column.has_value());
}

TEST(SourceLocation, FixFilenameTidiesWithoutChangingTheFile) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // ".." components survive in every case, while "." goes unless it is the whole name. The
  // absolute path loses its doubled separator but keeps its root.
  const Case cases[] = {
      {"", ""},
      {"a.cpp", "a.cpp"},
      {"./a.cpp", "a.cpp"},
      {"src/./x/../a.cpp", "src/x/../a.cpp"},  // x may be a symbolic link
      {"lnk/../inc/hv.h", "lnk/../inc/hv.h"},
      {".", "."},
      {"/abs//dir/a.cpp", "/abs/dir/a.cpp"},
      {"builtin/fnatlas/errorReportDefaultImpl.hpp", "builtin/fnatlas/errorReportDefaultImpl.hpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(SourceLocation::fixFilename(c.input), c.expected);
  }
}

TEST(SourceLocation, OrdersByFileThenLineThenColumn) {
  const SourceLocation ordered[] = {
      {"a.cpp", 2}, {"a.cpp", 2, 1}, {"a.cpp", 2, 7}, {"a.cpp", 10}, {"b.cpp", 1},
  };
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(printed(ordered[i]));
    EXPECT_LT(ordered[i], ordered[i + 1]);
    EXPECT_FALSE(ordered[i + 1] < ordered[i]);
    // The != used here comes from boost::equality_comparable, which derives it from ==.
    EXPECT_NE(ordered[i], ordered[i + 1]);
  }
  EXPECT_EQ(SourceLocation("a.cpp", 2, 3), SourceLocation("a.cpp", 2, 3));
  EXPECT_FALSE(SourceLocation("a.cpp", 2) < SourceLocation("a.cpp", 2));
}

TEST(SourceLocation, PrintsOneLineAndJson) {
  struct Case {
    SourceLocation location;
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {{"src/a.cpp", 12}, "src/a.cpp:12", R"({"file":"src/a.cpp","line":12})"},
      {{"src/a.cpp", 12, 5}, "src/a.cpp:12:5", R"({"column":5,"file":"src/a.cpp","line":12})"},
      {{}, ":0", R"({"file":"","line":0})"},
  };
  Json::StreamWriterBuilder builder;
  // An empty indentation makes the writer put everything on one line. Object members come out
  // sorted by key, hence "column" before "file".
  builder["indentation"] = "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(printed(c.location), c.text);
    EXPECT_EQ(Json::writeString(builder, c.location.getJson()), c.json);
  }
}

TEST(SourceLocation, BinaryArchiveRoundTripKeepsColumnPresence) {
  // The second entry has a column of 0, which must not come back as a missing one, and the largest
  // 64-bit line number, which must not be cut short.
  const std::vector<SourceLocation> written = {{"a.cpp", 3}, {"dir/b.hpp", 18446744073709551615ull, 0}, {}};
  std::stringstream buffer;
  {
    // The output archive ends with its scope, before the input archive starts to read the same
    // buffer.
    boost::archive::binary_oarchive out(buffer);
    for (const SourceLocation& location : written) {
      out << location;
    }
  }
  boost::archive::binary_iarchive in(buffer);
  for (const SourceLocation& expected : written) {
    // Starting from other values shows that loading overwrites every field and clears a column
    // that the archived location lacks.
    SourceLocation read("stale", 99, 99);
    in >> read;
    EXPECT_EQ(read, expected) << printed(expected);
    EXPECT_EQ(read.column, expected.column);
  }
}

TEST(SourceLocation, FromClangKeepsFileLineAndColumn) {
  std::unique_ptr<clang::ASTUnit> ast = clang::tooling::buildASTFromCodeWithArgs(
      "int first;\n  int second;\n", {"-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR}, "dir/./input.cc");
  ASSERT_TRUE(ast);
  clang::ASTContext& context = ast->getASTContext();
  std::set<SourceLocation> locations;
  for (const clang::Decl* decl : context.getTranslationUnitDecl()->decls()) {
    // The translation unit also holds declarations that Clang adds itself, so only variables are
    // kept.
    if (const auto* var = llvm::dyn_cast<clang::VarDecl>(decl)) {
      locations.insert(SourceLocation(var->getLocation(), context.getSourceManager()));
    }
  }
  // A variable's location is its name: "first" follows "int " at column 5, and two leading spaces
  // move "second" to column 7. The "./" in the given path is tidied away.
  const std::set<SourceLocation> expected = {{"dir/input.cc", 1, 5}, {"dir/input.cc", 2, 7}};
  EXPECT_EQ(locations, expected);
  EXPECT_EQ(SourceLocation(clang::SourceLocation(), context.getSourceManager()), SourceLocation());
}

}  // namespace
}  // namespace qv_libtooling
