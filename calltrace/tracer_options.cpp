// Configuration of existing tracers from a caller-named environment variable and the command line.
#include "calltrace/tracer_factory.h"
#include "calltrace/detail/tracer_format.h"

#include <boost/program_options.hpp>
#include <boost/regex.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvi18n/i18n.h"

namespace qk::tracer {
namespace {

namespace po = boost::program_options;

/// Words of an option text separated by runs of spaces.
std::vector<std::string> splitAtSpaces(const std::string& text) {
  // Tabs, quotes and backslashes are ordinary characters here, so an option value taken from the
  // variable cannot contain a space.
  std::vector<std::string> words;
  std::size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    // For the last word `end` is npos: substr then takes the rest of the text, and the search from
    // npos ends the loop. For " -t  a" the words are "-t" and "a"; an empty or all-space text
    // gives none.
    const std::size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

/// A "name=value" option value split into its name and value, or the whole text with the default value.
struct NamedValue {
  std::string name;
  std::string value;
};

NamedValue splitNamedValue(const std::string& text, const boost::regex& pattern, std::string defaultValue) {
  boost::smatch match;
  // The whole text has to match. With the verbosity pattern "solver = 3" gives "solver" and "3",
  // while "solver" alone keeps its text as the name and takes the default.
  if (boost::regex_match(text, match, pattern)) return {match[1].str(), match[2].str()};
  return {text, std::move(defaultValue)};
}

/// A level's decimal text as a long, narrowed to 32 bits and sign-extended to a verbosity.
std::uint64_t verbosityLevel(const std::string& digits) {
  long level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // Checking `end` as well as the error rejects text that is only partly a number, and empty text.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw std::runtime_error("trace-verbosity: level out of range: " + digits);
  }
  // Only the low 32 bits count: 4294967295 becomes -1 and so the largest 64-bit value, and
  // 4294967296 becomes 0.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(level)));
}

/// The existing tracer of a name relative to qk::trace::all; throws "<option>: no such tracer: <name>".
tracer& existingTracer(const tracer_factory& factory, const std::string& name, const std::string& option) {
  // "solver" is looked up as "qk::trace::all::solver" and "all" as the root name. Lookup creates
  // nothing, so a tracer must exist before options can name it.
  tracer* found = factory.lookup(factory.qualify_module_name(name));
  if (!found) throw std::runtime_error(option + ": no such tracer: " + name);
  return *found;
}

void file_notifier(tracer_factory& factory, const std::string& fileName) {
  factory.set_output_file(fl::filesystem::upath(fl::i18n::utf8_to_ustring(fileName)));
}

}  // namespace

void tracer_factory::parse(int argc, char** argv, const char* envName, const std::string& componentName) {
  // A null `envName` counts as a variable that is not set. A variable set to empty text does not,
  // so the command line is still parsed then.
  const char* envValue = envName ? std::getenv(envName) : nullptr;
  if (!envValue) return;

  std::vector<std::string> arguments = splitAtSpaces(envValue);
  // Starting at argv + 1 drops the program name, and appending puts the command line after the
  // variable's words.
  if (argv && argc > 1) arguments.insert(arguments.end(), argv + 1, argv + argc);
  // The option library skips the first word as the program name.
  std::vector<const char*> words{""};
  // These pointers refer into `arguments`, which must stay unchanged until the words are parsed.
  for (const std::string& argument : arguments) words.push_back(argument.c_str());

  using texts = std::vector<std::string>;
  po::options_description options;
  // Repeated list options collect their values in word order, variable first. The file name is a
  // single value, so giving -o in both places is an error of the option library.
  options.add_options()("trace,t",
                        po::value<texts>()->composing()->notifier([this, &componentName](const texts& names) {
                          enable_notifier(names, componentName, true);
                        }),
                        "enable tracing")(
      "quiet,q", po::value<texts>()->composing()->notifier([this, &componentName](const texts& names) {
        enable_notifier(names, componentName, false);
      }),
      "disable tracing")("trace-verbosity,l",
                         po::value<texts>()->composing()->notifier([this, &componentName](const texts& values) {
                           verbosity_notifier(values, componentName);
                         }),
                         "set verbosity level")(
      "trace-format,f", po::value<texts>()->composing()->notifier([this, &componentName](const texts& values) {
        format_notifier(values, componentName);
      }),
      "set message format")("trace-file-out,o",
                            po::value<std::string>()->composing()->notifier(
                                [this](const std::string& fileName) { file_notifier(*this, fileName); }),
                            "set trace filename");

  po::variables_map values;
  po::store(po::parse_command_line(static_cast<int>(words.size()), words.data(), options), values);
  // Notifiers run only now, after all words parsed, so a syntax error changes no tracer. They run
  // in ascending order of long option name: quiet, trace, trace-file-out, trace-format,
  // trace-verbosity. A tracer named by both -q and -t therefore ends up on, whichever came first.
  po::notify(values);
}

void tracer_factory::enable_notifier(const std::vector<std::string>& names, const std::string& /*componentName*/,
                                     bool enable) {
  for (const std::string& name : names) {
    // Names are applied one by one, so those before an unknown name keep their new state.
    existingTracer(*this, name, "enable").state = enable ? state_on : state_off;
  }
}

void tracer_factory::verbosity_notifier(const std::vector<std::string>& values, const std::string& /*componentName*/) {
  static const boost::regex pattern("([[:word:]]+)[[:space:]]*=[[:space:]]*([[:digit:]]+)");
  for (const std::string& value : values) {
    const NamedValue named = splitNamedValue(value, pattern, "1");
    const std::uint64_t level = verbosityLevel(named.value);
    tracer& t = existingTracer(*this, named.name, "trace-verbosity");
    // Level 0 leaves the state alone: "solver=0" sets the verbosity but switches the tracer
    // neither on nor off.
    if (level != 0) t.state = state_on;
    t.verbosity = level;
  }
}

void tracer_factory::format_notifier(const std::vector<std::string>& values, const std::string& /*componentName*/) {
  static const boost::regex pattern("([[:word:]]+)[[:space:]]*=[[:space:]]*([[:word:]]+)");
  for (const std::string& value : values) {
    const NamedValue named = splitNamedValue(value, pattern, "normal");
    tracer& t = existingTracer(*this, named.name, "trace-format");
    const std::optional<int> format = format_from_name(named.value);
    // The format is checked before either assignment, so a rejected entry leaves its own tracer
    // unchanged, though earlier entries stay applied.
    if (!format) throw std::runtime_error("trace-format: illegal msg format: " + named.value);
    t.format = *format;
    t.state = state_on;
  }
}

}  // namespace qk::tracer
