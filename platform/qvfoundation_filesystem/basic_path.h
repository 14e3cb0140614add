#pragma once

#include "qvfoundation_filesystem/qvfoundation_filesystem_export.h"

#include <compare>
#include <ostream>
#include <string>

/// UTF-16 paths of the product's file-system library.
namespace fl::filesystem {
namespace detail {

/// Character types of a path: `Char` for 8-bit access texts, `UChar` for the path text itself.
template <class Char, class UChar>
struct path_traits {
  using char_type = Char;
  using uchar_type = UChar;
  using string_type = std::basic_string<UChar>;
  static constexpr UChar separator = UChar('/');
};

/// The text in this platform's native form: with `normalize`, runs of "/" become one and a
/// trailing "/" (other than the root) is dropped; without it the text is returned unchanged.
QVFOUNDATION_FILESYSTEM_EXPORT std::u16string make_native_form(const std::u16string& text, bool normalize);

/// `base` and `element` joined by exactly one "/" (either may be empty), then in native form
/// when `normalize` is set.
QVFOUNDATION_FILESYSTEM_EXPORT std::u16string concatenate_pathname(const std::u16string& base,
                                                                   const std::u16string& element, bool normalize);

/// The 8-bit text (UTF-8) of the path's native form, as handed to the operating system.
QVFOUNDATION_FILESYSTEM_EXPORT std::string make_native_access_form_i18n(const std::u16string& text);

/// The last element of the path text (after the last "/").
QVFOUNDATION_FILESYSTEM_EXPORT std::u16string extract_filename(const std::u16string& text);

/// The text after the last dot of the last element, without the dot; empty when there is none.
/// A dot that starts the element (".profile") does not start an extension.
QVFOUNDATION_FILESYSTEM_EXPORT std::u16string extract_extension(const std::u16string& text);

/// The last element without its last extension and dot.
QVFOUNDATION_FILESYSTEM_EXPORT std::u16string extract_stem(const std::u16string& text);

}  // namespace detail

/// A path held as UTF-16 text with its normalisation flag, which appends take along.
template <class Char, class UChar, class Traits = detail::path_traits<Char, UChar>>
class basic_path {
  static_assert(std::is_same_v<UChar, char16_t>, "paths hold UTF-16 text");

 public:
  using string_type = std::basic_string<UChar>;

  /// The empty path.
  basic_path() = default;

  /// A path from its text; with `normalize` (the default) the text is brought into native form.
  explicit basic_path(const string_type& text, bool normalize = true)
      : m_text(detail::make_native_form(text, normalize)), m_normalize(normalize) {}
  explicit basic_path(const UChar* text, bool normalize = true) : basic_path(string_type(text), normalize) {}

  /// The path text.
  const string_type& string() const noexcept { return m_text; }
  /// The normalisation flag given at construction.
  bool normalize_flag() const noexcept { return m_normalize; }
  /// True for the empty path.
  bool empty() const noexcept { return m_text.empty(); }

  /// Appends one or more elements, separated from the path by one "/".
  basic_path& operator/=(const string_type& element) {
    m_text = detail::concatenate_pathname(m_text, element, m_normalize);
    return *this;
  }
  basic_path& operator/=(const basic_path& element) { return *this /= element.m_text; }

  friend basic_path operator/(basic_path left, const string_type& right) { return left /= right; }
  friend basic_path operator/(basic_path left, const basic_path& right) { return left /= right; }

  /// The last element of the path.
  string_type filename() const { return detail::extract_filename(m_text); }
  /// The extension of the last element, without its dot.
  string_type extension() const { return detail::extract_extension(m_text); }
  /// The last element without its extension.
  string_type stem() const { return detail::extract_stem(m_text); }

  /// Paths compare by their text.
  friend bool operator==(const basic_path& a, const basic_path& b) { return a.m_text == b.m_text; }
  friend std::strong_ordering operator<=>(const basic_path& a, const basic_path& b) { return a.m_text <=> b.m_text; }

 private:
  string_type m_text;
  bool m_normalize = true;
};

/// Writes the path text as UTF-8.
template <class Char, class UChar, class Traits>
std::ostream& operator<<(std::ostream& out, const basic_path<Char, UChar, Traits>& path) {
  return out << detail::make_native_access_form_i18n(path.string());
}

/// The path type used throughout the installer libraries.
using upath = basic_path<char, char16_t>;

}  // namespace fl::filesystem
