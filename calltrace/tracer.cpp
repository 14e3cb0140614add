/*
 * Turns text written to a tracer into prefixed lines on its output stream. No put area is set up,
 * so each character written to stream() reaches overflow, which calls dump_prefix at a line start
 * and then forwards the character. Switch, format and verbosity are found by walking parent
 * pointers, so a parent must stay alive while its children are in use.
 */
#include "calltrace/tracer.h"

#include "calltrace/detail/tracer_format.h"

namespace qk::tracer {

tracer::tracer(tracer* parent, const std::string& name, std::ostream& out)
    : parent_(parent),
      name_(name),
      out_(&out),
      stream_(this),
      state(parent ? state_inherit : state_off),
      format(parent ? format_inherited : format_normal),
      verbosity(parent ? verbosity_inherit : 0) {}

tracer::~tracer() = default;

std::string tracer::fullname() const { return parent_ ? parent_->fullname() + "::" + name_ : name_; }

std::string tracer::prefix_name() const {
  if (!parent_) return name_;
  // For qk::trace::all::io::disk the recursion stops at io, whose parent is all, giving io::disk.
  // Without such a parent it climbs to the root and gives the full name.
  if (parent_->name_ == "all") return name_;
  return parent_->prefix_name() + "::" + name_;
}

bool tracer::is_on() const {
  for (const tracer* t = this; t; t = t->parent_) {
    if (t->state != state_inherit) return t->state != state_off;
  }
  return true;
}

int tracer::effective_format() const {
  for (const tracer* t = this; t; t = t->parent_) {
    if (t->format != format_inherited) return t->format;
  }
  return format_inherited;
}

std::uint64_t tracer::effective_verbosity() const {
  const tracer* t = this;
  while (t->verbosity == verbosity_inherit && t->parent_) t = t->parent_;
  return t->verbosity;
}

std::ostream& tracer::dump_prefix() const {
  out_->flush();
  const int fmt = effective_format();
  if (fmt == format_inherited || fmt == format_terse) return *out_;
  *out_ << prefix_name();
  if (fmt == format_file || fmt == format_file_and_line) *out_ << ':' << file;
  if (fmt == format_file_and_line) *out_ << ':' << line;
  return *out_ << ": ";
}

std::ostream& tracer::dump(std::ostream& os) const {
  return os << fullname() << ":\n         " << (is_on() ? " on" : "off")
            << ", fmt = " << format_name(effective_format()) << ", verbosity = " << effective_verbosity();
}

tracer::int_type tracer::overflow(int_type ch) {
  // End of file carries no character: nothing to forward.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  // Waiting for the next character lets the prefix use the file and line set after the previous
  // line ended.
  if (at_line_start_) {
    at_line_start_ = false;
    dump_prefix();
  }
  if (ch == '\n') at_line_start_ = true;
  out_->put(traits_type::to_char_type(ch));
  return ch;
}

}  // namespace qk::tracer
