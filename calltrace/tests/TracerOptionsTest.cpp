/*
 * Checks what tracer_factory::parse does with trace options from an environment variable and a
 * command line. The table test gives each case a new set of tracers, sets or removes the variable,
 * parses, then compares the error text and the raw fields of the named tracers. The tests after it
 * look at effective switches, at errors raised by the option library, at the trace file option and
 * at the process-wide factory. The variable must be set before parse is called, and the fixture
 * removes it after each test.
 */
#include "calltrace/tracer_factory.h"

#include <boost/program_options/errors.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/testing/ScratchFolder.h"
#include "support/testing/StreamCapture.h"

namespace qk::tracer {
namespace {

using ::support::testing::readText;
using ::support::testing::ScratchFolder;
using ::support::testing::StreamCapture;

constexpr const char* kVariable = "CALLTRACE_TEST_OPTIONS";

/// Expected raw settings of one tracer, named relative to qk::trace::all.
struct Setting {
  std::string name;
  // The stored fields, not the effective values: state_inherit here says that parsing left the
  // switch alone, even though the tracer then counts as off through the root.
  int state;
  int format;
  std::uint64_t verbosity;
};

struct OptionCase {
  const char* label;
  std::optional<std::string> variable;  // nullopt: the variable is not set
  std::vector<std::string> arguments;   // without the program name
  std::string error;                    // what() of the expected std::runtime_error, empty for none
  std::vector<Setting> expected;
};

// The value a tracer with a parent starts with, 4294967295. The case that parses io=4294967295
// expects 18446744073709551615 instead, so that level does not read as inherit.
constexpr std::uint64_t kInherit = verbosity_inherit;

// Tracers io, io::disk and net below qk::trace::all; settings before the error of a case stay.
const OptionCase kOptionCases[] = {
    {"variable unset ignores the command line",
     std::nullopt,
     {"-t", "io"},
     "",
     {{"io", state_inherit, format_inherited, kInherit}}},
    {"empty variable reads the command line", "", {"-t", "io"}, "", {{"io", state_on, format_inherited, kInherit}}},
    {"variable words split at runs of spaces", "  -t   io  ", {}, "", {{"io", state_on, format_inherited, kInherit}}},
    {"long option with equals sign", "--trace=io", {}, "", {{"io", state_on, format_inherited, kInherit}}},
    {"quiet switches off", "-q io", {}, "", {{"io", state_off, format_inherited, kInherit}}},
    {"trace wins over quiet in the variable and on the command line",
     "-q io",
     {"-t", "io"},
     "",
     {{"io", state_on, format_inherited, kInherit}}},
    {"trace wins over a later quiet", "", {"-t", "io", "-q", "io"}, "", {{"io", state_on, format_inherited, kInherit}}},
    {"format after quiet switches on", "", {"-q", "io", "-f", "io"}, "", {{"io", state_on, format_normal, kInherit}}},
    {"verbosity zero keeps the state", "", {"-l", "io=0"}, "", {{"io", state_inherit, format_inherited, 0}}},
    {"bare verbosity is level one and on", "", {"-l", "io"}, "", {{"io", state_on, format_inherited, 1}}},
    {"verbosity with blanks around the equals sign",
     "",
     {"--trace-verbosity", "io = 12"},
     "",
     {{"io", state_on, format_inherited, 12}}},
    {"verbosity narrowed to 32 bits with its sign",
     "",
     {"-l", "io=4294967295"},
     "",
     {{"io", state_on, format_inherited, 18446744073709551615u}}},
    {"level beyond a long",
     "",
     {"-l", "io=99999999999999999999"},
     "trace-verbosity: level out of range: 99999999999999999999",
     {{"io", state_inherit, format_inherited, kInherit}}},
    {"level is converted before the tracer is looked up",
     "",
     {"-l", "nope=99999999999999999999"},
     "trace-verbosity: level out of range: 99999999999999999999",
     {}},
    {"command line verbosity and format win",
     "-l io=2 -f io=terse",
     {"-l", "io=5", "-f", "io=file"},
     "",
     {{"io", state_on, format_file, 5}}},
    {"each format text",
     "",
     {"-f", "io=terse", "-f", "net=file_and_line", "-f", "all=inherited"},
     "",
     {{"io", state_on, format_terse, kInherit},
      {"net", state_on, format_file_and_line, kInherit},
      {"all", state_on, format_inherited, kInherit}}},
    {"nested names in bare form",
     "",
     {"-t", "io::disk", "-f", "io::disk", "-l", "io::disk"},
     "",
     {{"io::disk", state_on, format_normal, 1}, {"io", state_inherit, format_inherited, kInherit}}},
    {"nested name with a verbosity level is not a tracer",
     "",
     {"-l", "io::disk=2"},
     "trace-verbosity: no such tracer: io::disk=2",
     {{"io::disk", state_inherit, format_inherited, kInherit}}},
    {"all names qk::trace::all", "", {"-t", "all"}, "", {{"all", state_on, format_inherited, kInherit}}},
    {"unknown tracer to trace keeps earlier names",
     "",
     {"-t", "io", "-t", "nope", "-t", "net"},
     "enable: no such tracer: nope",
     {{"io", state_on, format_inherited, kInherit}, {"net", state_inherit, format_inherited, kInherit}}},
    {"unknown tracer to quiet", "", {"-q", "nope"}, "enable: no such tracer: nope", {}},
    {"unknown tracer stops later options",
     "",
     {"-t", "nope", "-l", "io=3"},
     "enable: no such tracer: nope",
     {{"io", state_inherit, format_inherited, kInherit}}},
    {"unknown tracer to verbosity", "", {"-l", "nope=3"}, "trace-verbosity: no such tracer: nope", {}},
    {"unknown tracer to format comes before the format check",
     "",
     {"-f", "nope=bogus"},
     "trace-format: no such tracer: nope",
     {}},
    {"illegal format",
     "",
     {"-f", "io=Normal"},
     "trace-format: illegal msg format: Normal",
     {{"io", state_inherit, format_inherited, kInherit}}},
    {"positional words are ignored", "stray", {"word", "-t", "io"}, "", {{"io", state_on, format_inherited, kInherit}}},
};

/// A factory holding io, io::disk and net below qk::trace::all, configured through the test variable.
class TracerOptionsTest : public ::testing::Test {
 protected:
  /// The factory of the tracers and their stream.
  struct Tracers {
    Tracers() {
      // Creating the two leaves also creates qk, qk::trace, qk::trace::all and io, which is how
      // the cases can name io and all.
      for (const char* name : {"qk::trace::all::io::disk", "qk::trace::all::net"}) factory.createTracer(name);
    }

    void parse(const std::vector<std::string>& arguments) {
      // The first element stands for the program name, as in main. The casts drop const to match
      // main's argument type; the pointers are good only while arguments is alive and unchanged.
      std::vector<char*> argv{const_cast<char*>("program")};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      factory.parse(static_cast<int>(argv.size()), argv.data(), kVariable, "component");
    }

    // Dereferences the lookup result, so the name must be one that was created: io::disk is looked
    // up as qk::trace::all::io::disk.
    tracer& named(const std::string& name) { return *factory.lookup(factory.qualify_module_name(name)); }

    std::ostringstream out;
    tracer_factory factory{out};
  };

  ~TracerOptionsTest() override { ::unsetenv(kVariable); }

  // Keeps unset and empty apart, because parse does: with the variable unset the command line is
  // ignored, with an empty one it is read.
  static void setVariable(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(kVariable, value->c_str(), 1);
    } else {
      ::unsetenv(kVariable);
    }
  }

  Tracers tracers;
};

TEST_F(TracerOptionsTest, OptionCases) {
  for (const OptionCase& c : kOptionCases) {
    SCOPED_TRACE(c.label);
    // Settings stay in the tracers after a parse, so reusing them would let one case affect the
    // next.
    Tracers fresh;
    setVariable(c.variable);

    std::string error;
    // Only std::runtime_error is caught; Boost's option errors derive from std::logic_error and
    // would end the test as a failure.
    try {
      fresh.parse(c.arguments);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
    // Checked after an error too: with -t io -t nope -t net, io must end up on while net stays at
    // inherit.
    for (const Setting& expected : c.expected) {
      SCOPED_TRACE(expected.name);
      const tracer& t = fresh.named(expected.name);
      EXPECT_EQ(t.state, expected.state);
      EXPECT_EQ(t.format, expected.format);
      EXPECT_EQ(t.verbosity, expected.verbosity);
    }
  }
}

TEST_F(TracerOptionsTest, AllSwitchesOnEveryTracerThatInherits) {
  // io::disk and io are left at inherit, so the walk stops at all, which is on. net has its own
  // off, and qk lies above all and keeps the root's off.
  setVariable("-t all -q net");
  tracers.parse({});
  EXPECT_TRUE(tracers.named("io::disk").is_on());
  EXPECT_FALSE(tracers.named("net").is_on());
  EXPECT_FALSE(tracers.factory.lookup("qk")->is_on());
}

TEST_F(TracerOptionsTest, OptionLibraryErrorsComeBeforeAnyNotifier) {
  ScratchFolder folder;
  setVariable("");
  const std::string a = folder.file("a.log");
  const std::string b = folder.file("b.log");
  // All three calls throw although -t io comes first, and the checks below find io untouched and
  // a.log never created: the library rejects the whole command line before any option takes
  // effect.
  EXPECT_THROW(tracers.parse({"-t", "io", "-o", a, "-o", b}), boost::program_options::multiple_occurrences);
  EXPECT_THROW(tracers.parse({"-t", "io", "--bogus"}), boost::program_options::unknown_option);
  EXPECT_THROW(tracers.parse({"-t", "io", "-l"}), boost::program_options::error);
  EXPECT_EQ(tracers.named("io").state, state_inherit);
  EXPECT_FALSE(std::filesystem::exists(a));
}

TEST_F(TracerOptionsTest, TraceFileOptionSendsAllTracingToTheFile) {
  ScratchFolder folder;
  const std::string file = folder.file("trace out.log");
  setVariable("-f io=file_and_line");
  tracers.parse({"-o", file, "-t", "net"});
  tracer& io = tracers.named("io");
  // format_file_and_line takes these from the tracer at the moment the prefix is written, so they
  // have to be set before the text.
  io.file = "io.cpp";
  io.line = 7;
  io.stream() << "opened\n";
  tracers.named("net").stream() << "sent\n";
  // Closes the file, which flushes it, before its text is read back.
  tracers.factory.unset_output_file();
  EXPECT_EQ(readText(file), "io:io.cpp:7: opened\nnet: sent\n");
  EXPECT_EQ(tracers.out.str(), "");
}

TEST_F(TracerOptionsTest, ProgramTracesThroughTheProcessWideFactoryToStandardError) {
  // This factory lives on after the test, and so do the demo tracer and its settings.
  tracer_factory& factory = tracer_factory::get_tracer_factory();
  tracer* demo = factory.createAndRegisterTracer("qk::trace::all::demo", "demo-program");
  setVariable("-t demo");
  std::vector<char*> argv{const_cast<char*>("demo"), const_cast<char*>("-fdemo=file")};
  factory.parse(static_cast<int>(argv.size()), argv.data(), kVariable, "demo-program");
  ASSERT_TRUE(demo->is_on());

  // The capture can start after the tracer was created, because the tracer points to std::cerr
  // itself and not to its buffer.
  StreamCapture cerr(std::cerr);
  demo->file = "main.cpp";
  demo->stream() << "started\n";
  EXPECT_EQ(cerr.text(), "demo:main.cpp: started\n");
}

}  // namespace
}  // namespace qk::tracer
