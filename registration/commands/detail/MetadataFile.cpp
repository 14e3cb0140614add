#include "commands/detail/MetadataFile.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {
namespace {

std::string_view stripSpace(std::string_view line) {
  while (!line.empty() && fl::i18n::lcctype::isspace_ascii(line.front())) {
    line.remove_prefix(1);
  }
  while (!line.empty() && fl::i18n::lcctype::isspace_ascii(line.back())) {
    line.remove_suffix(1);
  }
  return line;
}

std::string describe(const fl::filesystem::upath& path) { return fl::i18n::ustring_to_utf8(path.string()); }

}  // namespace

fl::filesystem::upath metadataFilePath(const fl::filesystem::upath& root, std::u16string_view name) {
  return root / std::u16string(name);
}

std::vector<std::string> readEntryLines(std::istream& in, char commentMark) {
  std::vector<std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view entry = stripSpace(line);
    if (!entry.empty() && entry.front() != commentMark) {
      entries.emplace_back(entry);
    }
  }
  return entries;
}

std::set<std::u16string> readJavaClassPathEntries(std::istream& in) {
  std::set<std::u16string> entries;
  for (const std::string& entry : readEntryLines(in, '#')) {
    entries.insert(fl::i18n::utf8_to_ustring(entry));
  }
  return entries;
}

MetadataFileWriter::MetadataFileWriter(fl::filesystem::upath target, Start start) : m_target(std::move(target)) {
  const std::u16string folder = m_target.string().substr(0, m_target.string().size() - m_target.filename().size());
  m_temporary = fl::filesystem::upath(
      fl::filesystem::tmpnam(folder.empty() ? u"." : folder, u"." + m_target.filename() + u".", u".tmp"));
  m_out.open(m_temporary, std::ios::binary | std::ios::trunc);
  if (!m_out.is_open()) {
    throw std::runtime_error("Unable to create file: " + describe(m_temporary));
  }
  if (start == Start::WithCurrentContents) {
    try {
      copyCurrentContents();
    } catch (const std::exception& error) {
      // The destructor does not run for a constructor that throws.
      discard();
      throw std::runtime_error("Unable to read file: " + describe(m_target) + ": " + error.what());
    }
  }
}

MetadataFileWriter::~MetadataFileWriter() {
  if (!m_committed) {
    discard();
  }
}

void MetadataFileWriter::copyCurrentContents() {
  fl::filesystem::basic_ifstream<char> current(m_target, std::ios::binary);
  if (!current.is_open()) {
    throw std::runtime_error("cannot open it");
  }
  std::copy(std::istreambuf_iterator<char>(current), std::istreambuf_iterator<char>(),
            std::ostreambuf_iterator<char>(m_out));
  if (current.bad()) {
    throw std::runtime_error("cannot read it");
  }
}

void MetadataFileWriter::discard() noexcept {
  m_out.close();
  std::error_code ignored;
  // A clean-up failure must not hide the error that abandoned the writer.
  std::filesystem::remove(fl::filesystem::detail::make_native_access_form_i18n(m_temporary.string()), ignored);
}

void MetadataFileWriter::write(std::string_view text) {
  m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void MetadataFileWriter::commit() {
  m_out.close();
  if (m_out.fail()) {
    throw std::runtime_error("Unable to write file: " + describe(m_target));
  }
  fl::filesystem::rename(m_temporary, m_target);
  m_committed = true;
}

}  // namespace registration::commands::detail
