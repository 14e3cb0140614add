/*
 * Handles paths as plain UTF-16 text, without touching the disk. make_native_form does the slash
 * clean-up that joining and the UTF-8 access form rely on, while the extractors cut up the text as
 * given.
 */
#include "qvfoundation_filesystem/basic_path.h"
#include "qvi18n/i18n.h"

namespace fl::filesystem::detail {

std::u16string make_native_form(const std::u16string& text, bool normalize) {
  if (!normalize) {
    return text;
  }
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    // "//a///b/" first becomes "/a/b/", then loses its last slash below.
    if (c == u'/' && !out.empty() && out.back() == u'/') {
      continue;
    }
    out.push_back(c);
  }
  // The size test keeps the root "/" from becoming empty.
  if (out.size() > 1 && out.back() == u'/') {
    out.pop_back();
  }
  return out;
}

std::u16string concatenate_pathname(const std::u16string& base, const std::u16string& element, bool normalize) {
  std::u16string joined;
  if (base.empty() || element.empty() || base.back() == u'/' || element.front() == u'/') {
    joined = base + element;
  } else {
    joined = base + u'/' + element;
  }
  return make_native_form(joined, normalize);
}

std::string make_native_access_form_i18n(const std::u16string& text) {
  return fl::i18n::ustring_to_utf8(make_native_form(text, true));
}

std::u16string extract_filename(const std::u16string& text) {
  const std::size_t slash = text.rfind(u'/');
  return slash == std::u16string::npos ? text : text.substr(slash + 1);
}

namespace {

// Position of the dot that starts the extension of `name`, or npos.
std::size_t extensionDot(const std::u16string& name) {
  // rfind would find a dot at index 1 in "..", giving the stem "."; both names count as having no
  // extension.
  if (name == u"." || name == u"..") {
    return std::u16string::npos;
  }
  const std::size_t dot = name.rfind(u'.');
  return dot == 0 ? std::u16string::npos : dot;
}

}  // namespace

std::u16string extract_extension(const std::u16string& text) {
  const std::u16string name = extract_filename(text);
  const std::size_t dot = extensionDot(name);
  return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string extract_stem(const std::u16string& text) {
  const std::u16string name = extract_filename(text);
  // With npos, substr returns the whole name; "a.tar.gz" gives "a.tar".
  return name.substr(0, extensionDot(name));
}

}  // namespace fl::filesystem::detail
