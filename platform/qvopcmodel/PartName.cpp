/*
 * Checks and normalises part names and derives the key they are compared by. The constructor
 * splits a URI at its slashes, resolves the raw "." and ".." segments, checks what is left in
 * decoded form and stores it still percent-encoded. `decodedSegments` and `key` decode that stored
 * name again and count on the constructor having refused malformed escapes and encoded slashes.
 */
#include <algorithm>
#include <optional>
#include <string_view>

#include "qvi18n/i18n.h"
#include "qvopcmodel/opcmodel.h"

namespace opc::model {
namespace {

[[noreturn]] void invalid(const std::u16string& uri, const char* reason) {
  throw InvalidPartName("invalid part name \"" + fl::i18n::ustring_to_utf8(uri) + "\": " + reason);
}

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, which percentDecode
// takes as a malformed escape.
int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The segment with its %XX escapes decoded, as UTF-8 bytes; nothing for a malformed escape.
std::optional<std::string> percentDecode(std::u16string_view segment) {
  std::string bytes;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] < 0x80 && segment[i] != u'%') {
      bytes.push_back(static_cast<char>(segment[i]));  // ASCII is its own UTF-8, without a conversion
      continue;
    }
    if (segment[i] != u'%') {
      bytes += fl::i18n::ustring_to_utf8(std::u16string(1, segment[i]));
      continue;
    }
    // Both digits must lie inside the segment: "%41" has size 3 and passes with i = 0, while "%4"
    // has size 2 and fails. The second digit is looked at only after the first proved good, so its
    // index is in range too.
    const int high = i + 2 < segment.size() ? hexValue(segment[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(segment[i + 2]) : -1;
    if (low < 0) {
      return std::nullopt;
    }
    // "%2F" gives 2 * 16 + 15 = 47, the byte of "/".
    bytes.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

// The segments of `path`, views into it.
std::vector<std::u16string_view> split(std::u16string_view path) {
  std::vector<std::u16string_view> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find(u'/', start);
    // Neighbouring or trailing slashes give empty segments, so "a//b" becomes "a", "", "b" and
    // "a/" becomes "a", "". An empty path still gives one empty segment.
    segments.push_back(path.substr(start, slash == std::u16string_view::npos ? slash : slash - start));
    if (slash == std::u16string_view::npos) {
      return segments;
    }
    start = slash + 1;
  }
}

void checkSegment(const std::u16string& uri, std::u16string_view segment) {
  if (segment.empty()) {
    invalid(uri, "empty segment");
  }
  const std::optional<std::string> decoded = percentDecode(segment);
  if (!decoded) {
    invalid(uri, "malformed percent-encoding");
  }
  // Tested on the decoded text because the constructor resolves only literal dots; "%2E%2E"
  // reaches this point unresolved and is refused here.
  if (*decoded == "." || *decoded == "..") {
    invalid(uri, "dot segment");
  }
  if (decoded->back() == '.') {
    invalid(uri, "segment ends with a dot");
  }
  for (const char c : *decoded) {
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would count as below
    // 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) {
      invalid(uri, "forbidden character in a segment");
    }
  }
}

}  // namespace

PartName::PartName(const std::u16string& uri) {
  const std::size_t colon = uri.find(u':');
  // A colon before the first slash marks a scheme. Without a slash the second find gives npos, so
  // "mailto:x" is refused, while "/a:b" passes because its slash comes first. A leading "//" would
  // name a host.
  if ((colon != std::u16string::npos && colon < uri.find(u'/')) || uri.starts_with(u"//")) {
    invalid(uri, "not a reference inside the package");
  }
  if (uri.find_first_of(u"?#") != std::u16string::npos) {
    invalid(uri, "query or fragment");
  }
  // Has to precede whole.front(), which is undefined on an empty view.
  if (uri.empty()) {
    invalid(uri, "empty");
  }
  const std::u16string_view whole(uri);
  const std::vector<std::u16string_view> raw = split(whole.front() == u'/' ? whole.substr(1) : whole);
  // Resolve "." and ".." as a relative reference from the package root does, but never above it.
  std::vector<std::u16string_view> resolved;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const bool last = i + 1 == raw.size();
    if (raw[i] == u".") {
      if (last) invalid(uri, "names a folder");
      continue;
    }
    if (raw[i] == u"..") {
      if (resolved.empty()) invalid(uri, "climbs above the package root");
      if (last) invalid(uri, "names a folder");
      // For "/a/../b" the list goes from "a" to empty to "b", which gives the name "/b".
      resolved.pop_back();
      continue;
    }
    resolved.push_back(raw[i]);
  }
  if (resolved.empty()) {
    invalid(uri, "empty");
  }
  for (const std::u16string_view segment : resolved) {
    checkSegment(uri, segment);
    m_name += u'/';
    m_name += segment;
  }
}

std::vector<std::u16string> PartName::decodedSegments() const {
  std::vector<std::u16string> segments;
  for (const std::u16string_view segment : split(std::u16string_view(m_name).substr(1))) {
    // Dereferenced without a test, since the constructor stores no segment that percentDecode
    // rejects.
    segments.push_back(fl::i18n::utf8_to_ustring(*percentDecode(segment)));
  }
  return segments;
}

std::u16string PartName::key() const {
  // A name of ASCII characters without escapes is its own decoded form.
  const bool plain = std::none_of(m_name.begin(), m_name.end(), [](char16_t c) { return c >= 0x80 || c == u'%'; });
  std::u16string key = plain ? m_name : std::u16string();
  if (!plain) {
    // Joining decoded segments with "/" stays unambiguous because checkSegment refuses a segment
    // that decodes to a slash. "/Word/%41.xml" becomes "/Word/A.xml" here and "/word/a.xml" after
    // the loop below.
    for (const std::u16string& segment : decodedSegments()) {
      key += u'/';
      key += segment;
    }
  }
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<char16_t>(c - u'A' + u'a');
    }
  }
  return key;
}

}  // namespace opc::model
