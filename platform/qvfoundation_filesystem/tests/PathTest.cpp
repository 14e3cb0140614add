/*
 * Checks the path text functions and `upath` purely on strings, without touching the disk. The
 * `detail` functions are tested first with tables of inputs and expected results, then the class
 * built around the same rules.
 */
#include <gtest/gtest.h>

#include <set>

#include "qvfoundation_filesystem/basic_path.h"

namespace {

using fl::filesystem::upath;
namespace detail = fl::filesystem::detail;

TEST(PathText, NativeFormCollapsesSeparatorsOnlyWhenAsked) {
  struct Case {
    std::u16string text;
    std::u16string normalized;
  };
  const Case cases[] = {
      {u"", u""}, {u"/", u"/"}, {u"//", u"/"}, {u"a//b///c/", u"a/b/c"}, {u"/opt/korven", u"/opt/korven"},
  };
  for (const Case& c : cases) {
    // Narrows each UTF-16 unit to a `char` for the trace, which is fine for the ASCII texts in the
    // table.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // With true, `a//b///c/` becomes `a/b/c`: runs shrink to one separator and the trailing one
    // goes, though a lone root stays `/`.
    EXPECT_EQ(detail::make_native_form(c.text, true), c.normalized);
    EXPECT_EQ(detail::make_native_form(c.text, false), c.text);
  }
}

TEST(PathText, JoinsWithOneSeparator) {
  EXPECT_EQ(detail::concatenate_pathname(u"a", u"b", true), u"a/b");
  EXPECT_EQ(detail::concatenate_pathname(u"a/", u"b", false), u"a/b");
  EXPECT_EQ(detail::concatenate_pathname(u"", u"b", true), u"b");
  EXPECT_EQ(detail::concatenate_pathname(u"a", u"", true), u"a");
  // A leading separator on the right does not make it replace the left side, unlike
  // `std::filesystem::path`.
  EXPECT_EQ(detail::concatenate_pathname(u"a", u"/b", true), u"a/b");
}

TEST(PathText, SplitsTheLastElement) {
  struct Case {
    std::u16string text, filename, stem, extension;
  };
  // Only the last dot of the last element splits it, the extension excludes that dot, and a
  // leading dot belongs to the name.
  const Case cases[] = {
      {u"/d/tool.sh", u"tool.sh", u"tool", u"sh"},
      {u"/d/archive.tar.gz", u"archive.tar.gz", u"archive.tar", u"gz"},
      {u"/d/README", u"README", u"README", u""},
      {u"/d/.profile", u".profile", u".profile", u""},
      {u"config.json", u"config.json", u"config", u"json"},
      {u"/d.x/noext", u"noext", u"noext", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(detail::extract_filename(c.text), c.filename);
    EXPECT_EQ(detail::extract_stem(c.text), c.stem);
    EXPECT_EQ(detail::extract_extension(c.text), c.extension);
  }
}

TEST(BasicPath, AppendsAndOrdersByText) {
  upath root(u"/opt//korven/");
  EXPECT_EQ(root.string(), u"/opt/korven");
  const upath bin = root / u"bin" / u"tuxamd64";
  EXPECT_EQ(bin.string(), u"/opt/korven/bin/tuxamd64");
  // An empty left side adds no separator, so the result stays relative.
  EXPECT_EQ(upath() / u"bin", upath(u"bin"));
  const std::set<upath> ordered{upath(u"b"), upath(u"a"), upath(u"a/c")};
  EXPECT_EQ(ordered.begin()->string(), u"a");
  EXPECT_EQ(upath(u"x//", false).string(), u"x//");
}

// U+00FC becomes the two bytes C3 BC, and the doubled separator is collapsed on the way.
TEST(PathText, AccessFormIsUtf8) { EXPECT_EQ(detail::make_native_access_form_i18n(u"/tmp//\u00FC"), "/tmp/\xC3\xBC"); }

}  // namespace
