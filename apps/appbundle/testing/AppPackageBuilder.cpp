/*
 * Writes zip files and app packages to disk for tests, using libzip. A package is an ordinary zip
 * whose first two entries are the content types and the package relationships; both package
 * writers put these before the caller's parts and end in the same zip writer. libzip reads the
 * entry bytes only when the archive is closed, so a failure can show up there as well as while
 * entries are added.
 */
#include "apps/appbundle/testing/AppPackageBuilder.h"

#include <zip.h>

#include <stdexcept>

namespace appbundle_testing {
namespace {

const std::string kRelationshipBase = "http://schemas.calderwyn.com/korven/app/2012/relationships/";

const std::string kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>\n";

std::string relationshipsXml(const std::vector<Rel>& relationships) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n";
  int id = 1;
  for (const Rel& r : relationships) {
    // A type holding a ':' counts as complete: "appProperties" gets the base in front, "urn:x"
    // stays as it is. Neither type nor target is escaped for XML.
    const std::string type = r.type.find(':') != std::string::npos ? r.type : kRelationshipBase + r.type;
    xml +=
        "  <Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + type + "\" Target=\"" + r.target + "\"/>\n";
  }
  return xml + "</Relationships>\n";
}

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw std::runtime_error("cannot write the zip file " + path.string() + ": " + what);
}

}  // namespace

void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    fail(path, "zip_open failed");
  }
  for (const ZipEntry& entry : entries) {
    // The final 0 leaves the bytes with `entries`, uncopied, so they must live until zip_close.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only when it succeeds.
    if (index < 0 && source != nullptr) {
      zip_source_free(source);
    }
    if (index < 0 ||
        (entry.stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)) {
      // The text belongs to the archive, so it is copied before zip_discard frees it.
      const std::string message = zip_strerror(archive);
      zip_discard(archive);
      fail(path, entry.name + ": " + message);
    }
  }
  // A failed close leaves the archive open, so it still has to be discarded.
  if (zip_close(archive) != 0) {
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    fail(path, message);
  }
}

void writePackage(const std::filesystem::path& path, const std::vector<Rel>& relationships,
                  const std::vector<ZipEntry>& parts) {
  writePackageWithRelationshipsPart(path, relationshipsXml(relationships), parts);
}

void writePackageWithRelationshipsPart(const std::filesystem::path& path, const std::string& relationshipsPart,
                                       const std::vector<ZipEntry>& parts) {
  std::vector<ZipEntry> entries{{"[Content_Types].xml", kContentTypes}, {"_rels/.rels", relationshipsPart}};
  entries.insert(entries.end(), parts.begin(), parts.end());
  writeZip(path, entries);
}

}  // namespace appbundle_testing
