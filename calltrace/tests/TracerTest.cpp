/*
 * Checks a small tracer tree: how unset values are taken from ancestors, how each format shapes
 * the line prefix and what dump prints. The tests set the public fields of qk, io or disk
 * directly, then read effective values or compare the text that reached the string stream.
 */
#include "calltrace/tracer.h"
#include "calltrace/tracer_factory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qk::tracer {
namespace {

// A factory on a string stream holding qk::trace::all::io::disk and its ancestors.
class TracerTest : public ::testing::Test {
 protected:
  // Comes first because the members below depend on it: factory takes the stream, and the tracer
  // pointers come from factory, which owns them.
  std::ostringstream out;
  tracer_factory factory{out};
  tracer* disk = factory.createTracer("qk::trace::all::io::disk");
  tracer* io = factory.lookup("qk::trace::all::io");
  tracer* root = factory.lookup("qk");
};

TEST_F(TracerTest, ChildOfDefaultRootIsOffInFormatNormalAtVerbosityZero) {
  EXPECT_EQ(disk->state, state_inherit);
  EXPECT_EQ(disk->format, format_inherited);
  EXPECT_EQ(disk->verbosity, verbosity_inherit);
  EXPECT_FALSE(disk->is_on());
  EXPECT_EQ(disk->effective_format(), format_normal);
  EXPECT_EQ(disk->effective_verbosity(), 0u);
}

TEST_F(TracerTest, UnsetValuesFollowTheNearestAncestorThatSetsThem) {
  io->state = state_on;
  io->format = format_terse;
  io->verbosity = 7;
  EXPECT_TRUE(disk->is_on());
  EXPECT_EQ(disk->effective_format(), format_terse);
  EXPECT_EQ(disk->effective_verbosity(), 7u);

  disk->state = state_off;
  disk->verbosity = 18446744073709551615u;  // an ordinary level, not "inherit"
  EXPECT_FALSE(disk->is_on());
  EXPECT_EQ(disk->effective_verbosity(), 18446744073709551615u);

  disk->verbosity = verbosity_inherit;
  EXPECT_EQ(disk->effective_verbosity(), 7u);
}

TEST_F(TracerTest, RootLeftAtInheritCountsAsOn) {
  root->state = state_inherit;
  // The walk runs past the root without finding on or off, and is_on then answers true.
  EXPECT_TRUE(disk->is_on());
}

TEST_F(TracerTest, EachFormatWritesItsPrefix) {
  struct PrefixCase {
    int format;
    std::string expected;
  };
  const PrefixCase cases[] = {
      {format_normal, "io::disk: a\n"},
      {format_terse, "a\n"},
      {format_file, "io::disk:src/disk.cpp: a\n"},
      {format_file_and_line, "io::disk:src/disk.cpp:42: a\n"},
  };
  disk->file = "src/disk.cpp";
  disk->line = 42;
  for (const PrefixCase& c : cases) {
    SCOPED_TRACE(c.format);
    out.str("");
    disk->format = c.format;
    disk->stream() << "a\n";
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST_F(TracerTest, FormatInheritedUpToTheRootWritesNoPrefix) {
  // With the root unset as well, no format is found, which dump_prefix treats like terse.
  root->format = format_inherited;
  disk->stream() << "a\n";
  EXPECT_EQ(out.str(), "a\n");
}

TEST_F(TracerTest, PrefixIsWrittenWhenTheFirstCharacterOfALineArrives) {
  // The empty line gets a prefix too, since its line end is also its first character. No line end
  // follows "b", so the "c" written next joins the same line without a prefix.
  io->stream() << "a\n\nb";
  EXPECT_EQ(out.str(), "io: a\nio: \nio: b");
  io->stream() << "c\n";
  EXPECT_EQ(out.str(), "io: a\nio: \nio: bc\n");
}

TEST_F(TracerTest, TracerOutsideTheAllTreeStillWritesLines) {
  tracer* other = factory.createTracer("other::channel");
  // Neither tracer has an ancestor named all, so the prefix is the full name. qk is off and still
  // writes, since overflow does not test the switch.
  other->stream() << "x\n";
  root->stream() << "y\n";
  EXPECT_EQ(out.str(), "other::channel: x\nqk: y\n");
}

TEST_F(TracerTest, NamesWalkTheTree) {
  EXPECT_EQ(disk->name(), "disk");
  EXPECT_EQ(disk->fullname(), "qk::trace::all::io::disk");
  EXPECT_EQ(disk->prefix_name(), "io::disk");
  EXPECT_EQ(factory.lookup("qk::trace::all")->prefix_name(), "qk::trace::all");
}

TEST_F(TracerTest, DumpShowsEffectiveValues) {
  std::ostringstream text;
  io->state = state_on;
  io->verbosity = 3;
  disk->dump(text);
  EXPECT_EQ(text.str(), "qk::trace::all::io::disk:\n          on, fmt = normal, verbosity = 3");

  text.str("");
  // format_name yields empty text for the inherited format, hence the gap after "fmt =".
  root->format = format_inherited;
  io->state = state_off;
  disk->dump(text);
  EXPECT_EQ(text.str(), "qk::trace::all::io::disk:\n         off, fmt = , verbosity = 3");
}

}  // namespace
}  // namespace qk::tracer
