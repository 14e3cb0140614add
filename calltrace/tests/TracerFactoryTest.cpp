/*
 * Checks how tracer_factory builds, finds, owns and redirects tracers. The output tests give a
 * local factory a string stream, create tracers by full name, write through stream() and compare
 * the text that comes out, prefix included. Tests that need trace files put them in a
 * ScratchFolder, and those that end on standard error capture std::cerr before writing. The string
 * streams are declared before the factory because its tracers keep plain pointers to them. Text
 * arrives even from tracers that are off, since writing does not consult the switch.
 */
#include "calltrace/tracer_factory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "qvi18n/i18n.h"
#include "support/testing/ScratchFolder.h"
#include "support/testing/StreamCapture.h"

namespace qk::tracer {
namespace {

using ::support::testing::readText;
using ::support::testing::ScratchFolder;
using ::support::testing::StreamCapture;

fl::filesystem::upath pathOf(const std::string& text) { return fl::filesystem::upath(fl::i18n::utf8_to_ustring(text)); }

std::vector<std::string> namesOf(const tracer_factory::tracer_map& tracers) {
  std::vector<std::string> names;
  for (const auto& [name, t] : tracers) names.push_back(name);
  return names;
}

TEST(TracerFactoryTest, CreatingANameCreatesItsAncestorsOnce) {
  std::ostringstream out;
  tracer_factory factory(out);
  tracer* io = factory.createTracer("qk::trace::all::io");
  EXPECT_EQ(namesOf(factory.getTracerMap()),
            (std::vector<std::string>{"qk", "qk::trace", "qk::trace::all", "qk::trace::all::io"}));
  EXPECT_EQ(io->fullname(), "qk::trace::all::io");
  EXPECT_EQ(io->parent(), factory.lookup("qk::trace::all"));

  const tracer* root = factory.lookup("qk");
  // A root gets concrete values from the tracer constructor, off, format_normal and level 0, so a
  // walk toward the root finds a value; a child starts at inherit.
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->state, state_off);
  EXPECT_EQ(root->format, format_normal);
  EXPECT_EQ(root->verbosity, 0u);
  EXPECT_EQ(factory.lookup("qk::trace")->state, state_inherit);

  // Repeating a name yields the same pointer, an empty name yields null, and looking up an unknown
  // name creates nothing, so the count is still 4.
  EXPECT_EQ(factory.createTracer("qk::trace::all::io"), io);
  EXPECT_EQ(factory.createTracer(""), nullptr);
  EXPECT_EQ(factory.lookup("qk::trace::all::net"), nullptr);
  EXPECT_EQ(factory.getTracerMap().size(), 4u);
}

TEST(TracerFactoryTest, OwnsTracersPutIntoItsMapAndDeletesThemInAscendingOrder) {
  // A tracer that records its name when it is deleted.
  struct RecordingTracer : tracer {
    // Holds the vector by reference, so the vector has to outlive the factory that deletes the
    // tracers.
    RecordingTracer(const std::string& name, std::ostream& out, std::vector<std::string>& deleted)
        : tracer(nullptr, name, out), deleted(deleted) {}
    ~RecordingTracer() override { deleted.push_back(name()); }
    std::vector<std::string>& deleted;
  };

  std::ostringstream out;
  std::vector<std::string> deleted;
  {
    tracer_factory factory(out);
    // Inserted out of order, so the ascending result can only come from the map.
    for (const char* name : {"m", "z", "a", "k", "b"}) {
      factory.getTracerMap()[name] = new RecordingTracer(name, out, deleted);
    }
    EXPECT_EQ(factory.lookup("k")->name(), "k");
    EXPECT_EQ(factory.createTracer("z"), factory.getTracerMap().at("z"));
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "k", "m", "z"}));
}

TEST(TracerFactoryTest, NameWithALeadingSeparatorNeverReplacesAnExistingTracer) {
  std::ostringstream out;
  tracer_factory factory(out);
  tracer* io = factory.createTracer("io");
  io->state = state_on;
  // The name "::io" splits into an empty parent and "io". The empty parent gives null, so the key
  // becomes "io", which is taken; replacing that entry would leave the caller's pointer on a
  // tracer that nobody owns.
  EXPECT_EQ(factory.createTracer("::io"), io);
  EXPECT_EQ(factory.createTracer("::io"), io);
  EXPECT_EQ(factory.getTracerMap().size(), 1u);
  io->stream() << "still here\n";
  EXPECT_EQ(out.str(), "io: still here\n");
}

TEST(TracerFactoryTest, NamesSplitAndQualify) {
  const tracer_factory factory(std::cerr);
  EXPECT_EQ(factory.get_names("a::b::c"), (std::pair<std::string, std::string>{"a::b", "c"}));
  EXPECT_EQ(factory.get_names("a"), (std::pair<std::string, std::string>{"", "a"}));
  EXPECT_EQ(factory.qualify_module_name("all"), "qk::trace::all");
  EXPECT_EQ(factory.qualify_module_name("io"), "qk::trace::all::io");
  EXPECT_EQ(factory.qualify_module_name("io::disk"), "qk::trace::all::io::disk");
}

TEST(TracerFactoryTest, ComponentsKeepTheirNamesOnceInOrder) {
  std::ostringstream out;
  tracer_factory factory(out);
  factory.registerTracer("z", "installer");
  factory.registerTracer("a", "installer");
  factory.registerTracer("z", "installer");
  EXPECT_EQ(factory.getComponentWiseTracers("installer"), (std::set<std::string>{"a", "z"}));
  EXPECT_TRUE(factory.getComponentWiseTracers("unknown").empty());
  // Registering only records a name; it puts no tracer into the map.
  EXPECT_TRUE(factory.getTracerMap().empty());

  tracer* created = factory.createAndRegisterTracer("qk::trace::all::net", "downloader");
  EXPECT_EQ(created, factory.lookup("qk::trace::all::net"));
  EXPECT_EQ(factory.getComponentWiseTracers("downloader"), (std::set<std::string>{"qk::trace::all::net"}));
}

TEST(TracerFactoryTest, DumpListsComponentsAndSkipsNamesNeverCreated) {
  std::ostringstream out;
  tracer_factory factory(out);
  std::ostringstream summary;
  factory.dump(summary);
  EXPECT_EQ(summary.str(), "\n");

  factory.createAndRegisterTracer("qk::trace::all::net", "b-component");
  factory.createAndRegisterTracer("qk::trace::all::io", "a-component");
  // This name is registered but has no tracer, so the dump leaves it out. io prints 1 because it
  // is switched on, net prints 0 because it inherits off from qk.
  factory.registerTracer("qk::trace::all::missing", "a-component");
  factory.lookup("qk::trace::all::io")->state = state_on;
  summary.str("");
  factory.dump(summary);
  EXPECT_EQ(summary.str(),
            "Component Name a-component\n"
            "qk::trace::all::io = 1\n"
            "Component Name b-component\n"
            "qk::trace::all::net = 0\n"
            "\n");
}

TEST(TracerFactoryTest, SetOsRedirectsExistingAndLaterTracers) {
  std::ostringstream first;
  std::ostringstream second;
  tracer_factory factory(first);
  tracer* io = factory.createTracer("qk::trace::all::io");
  factory.set_os(&second);
  tracer* net = factory.createTracer("qk::trace::all::net");
  io->stream() << "a\n";
  net->stream() << "b\n";
  EXPECT_EQ(first.str(), "");
  EXPECT_EQ(second.str(), "io: a\nnet: b\n");
}

TEST(TracerFactoryTest, TraceFileReceivesEveryLineUntilUnset) {
  ScratchFolder folder;
  std::ostringstream out;
  tracer_factory factory(out);
  tracer* io = factory.createTracer("qk::trace::all::io");
  io->stream() << "before\n";

  factory.set_output_file(pathOf(folder.file("first.log")));
  io->stream() << "one\n";
  factory.set_output_file(pathOf(folder.file("second.log")));
  tracer* net = factory.createTracer("qk::trace::all::net");
  io->stream() << "two\n";
  net->stream() << "three\n";
  // Switching to second.log closed first.log, which flushes it, so its text can be read here.
  EXPECT_EQ(readText(folder.file("first.log")), "io: one\n");

  // The capture has to be in place before the write, since unsetting sends output to std::cerr and
  // not back to out.
  StreamCapture cerr(std::cerr);
  factory.unset_output_file();
  io->stream() << "after\n";
  EXPECT_EQ(readText(folder.file("second.log")), "io: two\nnet: three\n");
  EXPECT_EQ(cerr.text(), "io: after\n");
  EXPECT_EQ(out.str(), "io: before\n");
}

TEST(TracerFactoryTest, TraceFileIsTruncated) {
  ScratchFolder folder;
  const std::string file = folder.file("trace.log");
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // factory opens the file.
  std::ofstream(file) << "old contents\n";
  std::ostringstream out;
  tracer_factory factory(out);
  factory.set_output_file(pathOf(file));
  factory.createTracer("qk::trace::all::io")->stream() << "new\n";
  factory.unset_output_file();
  EXPECT_EQ(readText(file), "io: new\n");
}

TEST(TracerFactoryTest, UnopenableTraceFileIsRefusedAndKeepsTheCurrentOutput) {
  ScratchFolder folder;
  std::ostringstream out;
  tracer_factory factory(out);
  tracer* io = factory.createTracer("qk::trace::all::io");
  // The parent folder does not exist, and opening a file for writing does not create folders, so
  // the open fails.
  const std::string file = folder.file("no-such-folder/trace.log");
  try {
    factory.set_output_file(pathOf(file));
    FAIL() << "an unopenable trace file was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot open trace file: " + file);
  }
  // The failed call threw before any tracer was repointed, so io still writes to out.
  io->stream() << "kept\n";
  EXPECT_EQ(out.str(), "io: kept\n");
}

TEST(TracerFactoryTest, UnsetWithoutTraceFilePointsBackToStandardError) {
  std::ostringstream out;
  tracer_factory factory(out);
  tracer* io = factory.createTracer("qk::trace::all::io");
  StreamCapture cerr(std::cerr);
  // No file is set, yet the call still moves output: standard error is the fixed target, whatever
  // stream the constructor got.
  factory.unset_output_file();
  io->stream() << "x\n";
  EXPECT_EQ(cerr.text(), "io: x\n");
  EXPECT_EQ(out.str(), "");
}

TEST(TracerFactoryTest, ProcessWideFactoryIsOneInstance) {
  EXPECT_EQ(&tracer_factory::get_tracer_factory(), &tracer_factory::get_tracer_factory());
}

}  // namespace
}  // namespace qk::tracer
