/*
 * Turns a message identifier into text. The component is mapped to a file below the catalog
 * folder, the file is parsed into a key-to-text map on first use, and the text found gets its
 * argument places filled. Parsed catalogs sit in one process-wide map guarded by a mutex. An
 * unusable component, absent file or unknown key leads to the fallback text, while an unreadable
 * or malformed file throws.
 */
#include <dlfcn.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"

namespace fl::i18n {
namespace {

constexpr const char* kCatalogFolderSetting = "KORVEN_MESSAGE_CATALOG_DIR";
// Far above any real catalog of message texts.
constexpr std::uint64_t kMaxCatalogBytes = 16 * 1024 * 1024;

using Catalog = std::map<std::string, std::u16string, std::less<>>;

std::string libraryFolder() {
  Dl_info info{};
  // Asks the dynamic loader which binary holds this very function, which gives the library's own
  // location rather than the program's.
  if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr) {
    return ".";
  }
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

// "kpm:errors" -> "kpm/errors.msg"; nothing for a component that could leave the catalog folder.
std::optional<std::filesystem::path> catalogFile(const std::string& folder, const std::string& component) {
  std::filesystem::path file(folder);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = component.find(':', start);
    // For "kpm:errors" the first pass takes "kpm" as a folder and moves start to 4; the second
    // finds no colon and ends with "errors.msg".
    const std::string part = component.substr(start, end == std::string::npos ? end : end - start);
    // Dots and slashes are not in the set, so ".." and absolute paths are refused; the empty check
    // refuses "", "a::b" and a trailing colon.
    if (part.empty() || part.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                            std::string::npos) {
      return std::nullopt;
    }
    if (end == std::string::npos) {
      file /= part + ".msg";
      return file;
    }
    file /= part;
    start = end + 1;
  }
}

std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    // Steps onto the character after the backslash, so "\\\\n" in a file gives a backslash and an
    // n, not a line feed.
    if (++i == text.size()) {
      throw std::runtime_error("Malformed message catalog line (escape at end): " + where);
    }
    switch (text[i]) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      // Texts are trimmed before they are unescaped, so this is how a text keeps a space at its
      // start or end.
      case 's':
        out.push_back(' ');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        throw std::runtime_error("Malformed message catalog line (unknown escape): " + where);
    }
  }
  return out;
}

// Lines are "key = text" in UTF-8; blank lines and lines starting with '#' are skipped.
Catalog readCatalog(const std::filesystem::path& file) {
  Catalog catalog;
  const support::BoundedRead text = support::readFileBounded(file, kMaxCatalogBytes);
  // A file that cannot be opened counts as an empty catalog, so its messages get the fallback
  // text; other read failures throw.
  if (text.failure == support::ReadFailure::CannotOpen) {
    return catalog;
  }
  const std::string shownFile = support::escapeControlCharacters(file.string());
  if (!text.ok()) {
    throw std::runtime_error("Cannot read message catalog " + shownFile + ": " + text.error.message());
  }
  std::istringstream in(text.content);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string content = trim(line);
    if (content.empty() || content.front() == '#') {
      continue;
    }
    const std::string where = shownFile + ":" + std::to_string(number);
    // Only the first '=' separates, so a text may contain more of them.
    const std::size_t equals = content.find('=');
    const std::string key = equals == std::string::npos ? std::string() : trim(content.substr(0, equals));
    if (key.empty()) {
      throw std::runtime_error("Malformed message catalog line (expected key = text): " + where);
    }
    // emplace keeps an existing entry and reports false, which exposes a repeated key instead of
    // letting one text hide the other.
    if (!catalog.emplace(key, utf8_to_ustring(unescape(trim(content.substr(equals + 1)), where))).second) {
      throw std::runtime_error("Malformed message catalog line (duplicate key " +
                               support::escapeControlCharacters(key) + "): " + where);
    }
  }
  return catalog;
}

std::optional<std::u16string> lookUp(const std::string& folder, const resource_core::BaseMsgID& id) {
  const std::optional<std::filesystem::path> file = catalogFile(folder, id.component());
  if (!file) {
    return std::nullopt;
  }
  static std::mutex mutex;
  // Keyed by the full file path, so a changed folder setting leads to other entries. A catalog
  // stays as first read, even an empty one; later changes to its file are not seen.
  static std::map<std::string, Catalog> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(file->string());
  if (it == loaded.end()) {
    // Reading happens under the lock, so two threads never parse the same file twice at once. If
    // it throws, nothing is stored and the next lookup tries again.
    it = loaded.emplace(file->string(), readCatalog(*file)).first;
  }
  const auto entry = it->second.find(id.key());
  if (entry == it->second.end()) {
    return std::nullopt;
  }
  // Returns a copy, made while the lock is still held.
  return entry->second;
}

std::u16string argumentText(const resource_core::BaseMsgID::Argument& argument) {
  struct Visitor {
    std::u16string operator()(std::int64_t value) const { return utf8_to_ustring(std::to_string(value)); }
    std::u16string operator()(const std::string& value) const { return utf8_to_ustring(value); }
    std::u16string operator()(const std::u16string& value) const { return value; }
    std::u16string operator()(double value) const {
      char buffer[64];
      // Without a format, to_chars writes the shortest text that reads back as the same value,
      // whatever the locale: 0.5 gives "0.5".
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      return utf8_to_ustring(std::string(buffer, result.ptr));
    }
  };
  return std::visit(Visitor{}, argument);
}

// Replaces each "{N}" whose N names an argument; other braces stay as written.
std::u16string fillIn(const std::u16string& text, const std::vector<resource_core::BaseMsgID::Argument>& arguments) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      std::size_t end = i + 1;
      std::size_t index = 0;
      // end - i runs from 1 to 4 here, so at most four digits are taken and index stays at or
      // below 9999. "{12345}" stops at the 5, which is no '}', and is left as written.
      while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - i <= 4) {
        index = index * 10 + (text[end] - u'0');
        ++end;
      }
      if (end > i + 1 && end < text.size() && text[end] == u'}' && index < arguments.size()) {
        out += argumentText(arguments[index]);
        // The loop's own increment then steps past the '}'. Inserted text is not scanned again, so
        // an argument that contains "{0}" appears literally.
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::u16string fallbackText(const resource_core::BaseMsgID& id) {
  std::u16string out = utf8_to_ustring(id.component() + ":" + id.key());
  for (std::size_t i = 0; i < id.arguments().size(); ++i) {
    // Opens the parenthesis before the first argument only; without arguments the text is just
    // component and key.
    out += i == 0 ? u" (" : u", ";
    out += argumentText(id.arguments()[i]);
  }
  if (!id.arguments().empty()) {
    out += u")";
  }
  return out;
}

}  // namespace

std::string MessageCatalog::catalog_folder() {
  // Read on each call, so a change of the setting takes effect at the next lookup.
  const char* setting = std::getenv(kCatalogFolderSetting);
  if (setting != nullptr && *setting != '\0') {
    return setting;
  }
  return (std::filesystem::path(libraryFolder()) / "resources").string();
}

std::u16string MessageCatalog::get_message(const resource_core::BaseMsgID& id) {
  const std::optional<std::u16string> text = lookUp(catalog_folder(), id);
  return text ? fillIn(*text, id.arguments()) : fallbackText(id);
}

}  // namespace fl::i18n
