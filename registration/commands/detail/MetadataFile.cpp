/*
 * Reads line-based metadata files and writes them through a writer whose work ends with a commit.
 * The class-path reader builds on the general entry reader and adds the conversion to UTF-16.
 * MetadataFileWriter fetches the contents it has to keep, opens its output, writes those contents
 * first and then takes more text until commit; a failure to read, create or commit becomes a
 * std::runtime_error that names the target.
 */
#include "registration/commands/detail/MetadataFile.h"

#include <stdexcept>

#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"

namespace registration::commands::detail {
namespace {

// The result is a view into the caller's text, so it must be copied before that text changes. A
// line of nothing but whitespace gives an empty view.
std::string_view stripSpace(std::string_view line) {
  while (!line.empty() && fl::i18n::lcctype::isspace_ascii(line.front())) {
    line.remove_prefix(1);
  }
  while (!line.empty() && fl::i18n::lcctype::isspace_ascii(line.back())) {
    line.remove_suffix(1);
  }
  return line;
}

std::string describe(const fl::filesystem::upath& path) {
  return support::escapeControlCharacters(fl::i18n::ustring_to_utf8(path.string()));
}

}  // namespace

fl::filesystem::upath metadataFilePath(const fl::filesystem::upath& root, std::u16string_view name) {
  return root / std::u16string(name);
}

std::optional<std::string> readInputFile(const fl::filesystem::upath& file) {
  support::BoundedRead read =
      support::readFileBounded(fl::filesystem::detail::make_native_access_form_i18n(file.string()));
  if (!read.ok()) {
    return std::nullopt;
  }
  return std::move(read.content);
}

std::vector<std::string> readEntryLines(std::istream& in, char commentMark) {
  std::vector<std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view entry = stripSpace(line);
    // The empty test must come first, since front() needs at least one character. The mark counts
    // only at the start of the stripped line: with '#', "  # old" is dropped, while "/opt/a.jar #
    // old" is kept whole.
    if (!entry.empty() && entry.front() != commentMark) {
      entries.emplace_back(entry);
    }
  }
  return entries;
}

std::set<std::u16string> readJavaClassPathEntries(std::istream& in) {
  // The set drops duplicates and sorts the entries, so the order of the file is lost.
  std::set<std::u16string> entries;
  for (const std::string& entry : readEntryLines(in, '#')) {
    entries.insert(fl::i18n::utf8_to_ustring(entry));
  }
  return entries;
}

namespace {

// The current contents of the target when the new file starts with them, read before the new file is opened, so
// that a FIFO or device there is refused at once instead of being opened for writing.
std::string currentContents(const fl::filesystem::upath& target, MetadataFileWriter::Start start) {
  if (start != MetadataFileWriter::Start::WithCurrentContents) {
    return {};
  }
  std::optional<std::string> current = readInputFile(target);
  if (!current) {
    throw std::runtime_error("Unable to read file: " + describe(target));
  }
  return std::move(*current);
}

}  // namespace

// Members are initialized in the order of their declaration, not of this list, so the class must
// declare m_target before the two members that read it, and m_current before m_writer.
MetadataFileWriter::MetadataFileWriter(fl::filesystem::upath target, Start start)
    : m_target(std::move(target)),
      m_current(currentContents(m_target, start)),
      m_writer(std::filesystem::path(fl::filesystem::detail::make_native_access_form_i18n(m_target.string()))) {
  if (!m_writer.ok()) {
    throw std::runtime_error("Unable to create file: " + describe(m_target) + ": " + m_writer.error().message());
  }
  write(m_current);
  m_current.clear();
}

void MetadataFileWriter::write(std::string_view text) { m_writer.write(text); }

void MetadataFileWriter::commit() {
  if (!m_writer.commit()) {
    throw std::runtime_error("Unable to write file: " + describe(m_target) + ": " + m_writer.error().message());
  }
}

}  // namespace registration::commands::detail
