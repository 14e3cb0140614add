#pragma once

#include "qvi18n/qvi18n_export.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// Text conversion, environment lookup and message catalogs of the product's i18n library.
namespace fl::i18n {

/// Converts UTF-16 text to UTF-8; an unpaired surrogate becomes U+FFFD.
QVI18N_EXPORT std::string ustring_to_utf8(const std::u16string& text);

/// Converts UTF-8 text to UTF-16; each invalid or truncated byte sequence becomes U+FFFD.
QVI18N_EXPORT std::u16string utf8_to_ustring(const std::string& text);

/// Converts a null-terminated UTF-8 text to UTF-16; a null pointer gives an empty text.
QVI18N_EXPORT std::u16string utf8_to_ustring(const char* text);

/// Converts 8-bit text (UTF-8 on this platform) to UTF-16.
QVI18N_EXPORT std::u16string to_ustring(const std::string& text);

/// Converts wide text (UTF-32 on this platform) to UTF-16; a surrogate or a value above U+10FFFF becomes U+FFFD.
QVI18N_EXPORT std::u16string to_ustring(const std::wstring& text);

/// Converts UTF-16 text to 8-bit text (UTF-8 on this platform).
QVI18N_EXPORT std::string to_string(const std::u16string& text);

/// Returns the value of an environment variable as UTF-16, empty when it is unset.
QVI18N_EXPORT std::u16string getenv(const std::string& name);

/// Returns the value of the environment variable with a UTF-16 name, empty when it is unset.
QVI18N_EXPORT std::u16string getenv(const std::u16string& name);

/// Character classes of the ASCII range, independent of the C locale.
namespace lcctype {

/// True for space, tab, line feed, vertical tab, form feed and carriage return.
template <class CharT>
constexpr bool isspace_ascii(CharT c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

/// True for the decimal digits 0 to 9.
template <class CharT>
constexpr bool isdigit_ascii(CharT c) {
  return c >= '0' && c <= '9';
}

}  // namespace lcctype
}  // namespace fl::i18n

namespace resource_core {

/// Identifies one catalog message: catalog component, message key and the values put into the text.
class QVI18N_EXPORT BaseMsgID {
 public:
  /// One value put into a message text.
  using Argument = std::variant<std::int64_t, std::string, std::u16string, double>;

  /// Builds an identifier whose `argumentCount` arguments all hold the integer 0 until set.
  BaseMsgID(std::string component, std::string key, std::size_t argumentCount);
  virtual ~BaseMsgID() = default;

  /// The catalog component, for example "kpm:errors".
  const std::string& component() const noexcept { return m_component; }
  /// The key of the message inside its catalog.
  const std::string& key() const noexcept { return m_key; }
  /// The arguments in the order the text refers to them ({0}, {1}, ...).
  const std::vector<Argument>& arguments() const noexcept { return m_arguments; }

  /// Replaces argument `index`; throws std::out_of_range when the identifier has no such place.
  void set_argument(std::size_t index, Argument value);

 private:
  std::vector<Argument> m_arguments;
  std::string m_component;
  std::string m_key;
};

}  // namespace resource_core

namespace fl::i18n {

/// Message texts read from catalog files at run time.
///
/// A component "a:b" is the file `<catalog folder>/a/b.msg`; the folder is the setting
/// KORVEN_MESSAGE_CATALOG_DIR, by default `resources` next to this library. Each catalog is read
/// once per folder and then kept; lookups are thread-safe.
class QVI18N_EXPORT MessageCatalog {
 public:
  /// Returns the message text with its {N} places filled from the identifier's arguments.
  ///
  /// A catalog or key that cannot be found gives "<component>:<key>" followed by the arguments in
  /// parentheses, so that an error report never fails for want of its text. A catalog file with a
  /// malformed line throws std::runtime_error naming the file and line.
  static std::u16string get_message(const resource_core::BaseMsgID& id);

  /// The folder that catalog files are read from, as the settings give it now.
  static std::string catalog_folder();
};

}  // namespace fl::i18n
