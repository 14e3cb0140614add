/*
 * Keeps tracers in a map by full name, creates missing ancestors on demand and moves all tracers
 * between output streams. Creating and registering lock the mutex of the process-wide factory,
 * whichever factory they run on; they also call one another while holding it, so it has to be a
 * recursive one. Lookup, redirecting and dump take no lock. The factory owns its tracers and its
 * trace file, but not a stream passed in, which must stay alive while tracers point to it.
 */
#include "calltrace/tracer_factory.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace qk::tracer {
namespace {

constexpr std::string_view kSeparator = "::";

}  // namespace

tracer_factory::tracer_factory(std::ostream& os) : current_stream_(&os) {}

tracer_factory::~tracer_factory() {
  // Tracers hold plain pointers to the trace file, so they go first.
  for (const auto& [name, t] : tracers_) delete t;
  trace_file_.reset();
}

tracer_factory& tracer_factory::get_tracer_factory() {
  static tracer_factory factory(std::cerr);
  return factory;
}

std::pair<std::string, std::string> tracer_factory::get_names(const std::string& name) const {
  // "a::b::c" splits at index 4 into "a::b" and "c"; a name without a separator gets an empty
  // parent.
  const std::size_t last = name.rfind(kSeparator);
  if (last == std::string::npos) return {std::string(), name};
  return {name.substr(0, last), name.substr(last + kSeparator.size())};
}

std::string tracer_factory::qualify_module_name(const std::string& name) const {
  return name == "all" ? "qk::trace::all" : "qk::trace::all::" + name;
}

tracer* tracer_factory::lookup(const std::string& fullName) const {
  const auto found = tracers_.find(fullName);
  return found == tracers_.end() ? nullptr : found->second;
}

tracer* tracer_factory::createTracer(const std::string& fullName) {
  std::lock_guard lock(get_tracer_factory().get_mutex());
  // Also ends the recursion: a root name has an empty parent path, and the null returned for it
  // becomes the root's parent.
  if (fullName.empty()) return nullptr;
  if (tracer* existing = lookup(fullName)) return existing;

  const auto [parentPath, lastComponent] = get_names(fullName);
  tracer* parent = createTracer(parentPath);
  const std::string key = parent ? parentPath + std::string(kSeparator) + lastComponent : lastComponent;
  // A name with a leading "::" has a key other than itself; never replace the tracer already under it.
  if (tracer* existing = lookup(key)) return existing;
  auto created = std::make_unique<tracer>(parent, lastComponent, *current_stream_);
  // The map entry is made before ownership is released, so if the insertion throws, created still
  // deletes the tracer.
  tracer*& slot = tracers_[key];
  slot = created.release();
  return slot;
}

void tracer_factory::registerTracer(const std::string& tracerName, const std::string& componentName) {
  std::lock_guard lock(get_tracer_factory().get_mutex());
  components_[componentName].insert(tracerName);
}

tracer* tracer_factory::createAndRegisterTracer(const std::string& tracerName, const std::string& componentName) {
  std::lock_guard lock(get_tracer_factory().get_mutex());
  registerTracer(tracerName, componentName);
  return createTracer(tracerName);
}

std::set<std::string> tracer_factory::getComponentWiseTracers(const std::string& componentName) const {
  const auto found = components_.find(componentName);
  return found == components_.end() ? std::set<std::string>() : found->second;
}

void tracer_factory::set_os(std::ostream* os) {
  for (auto& [name, t] : tracers_) t->set_out(*os);
  current_stream_ = os;
}

void tracer_factory::set_output_file(const fl::filesystem::upath& path) {
  auto file = std::make_unique<fl::filesystem::basic_ofstream<char>>();
  file->open(path, std::ios_base::out | std::ios_base::trunc);
  // Nothing has been changed yet, so a failed open leaves the tracers on their current output.
  if (!file->is_open()) {
    std::ostringstream message;
    message << "cannot open trace file: " << path;
    throw std::runtime_error(message.str());
  }
  std::swap(trace_file_, file);
  // Repoint before the old file goes, so no tracer is left on a destroyed stream.
  set_os(trace_file_.get());
  if (file) file->close();
}

void tracer_factory::unset_output_file() {
  // Tracers leave the file before it is destroyed; with no file set they still move to std::cerr.
  set_os(&std::cerr);
  if (trace_file_) {
    trace_file_->close();
    trace_file_.reset();
  }
}

std::ostream& tracer_factory::dump(std::ostream& os) const {
  for (const auto& [component, names] : components_) {
    os << "Component Name " << component << std::endl;
    for (const std::string& name : names) {
      // A name registered but never created has no state to show.
      if (const tracer* t = lookup(name)) os << name << " = " << t->is_on() << std::endl;
    }
  }
  return os << std::endl;
}

}  // namespace qk::tracer
