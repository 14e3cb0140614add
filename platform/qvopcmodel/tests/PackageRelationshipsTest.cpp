/*
 * Feeds hand-written relationships parts to opc::model::Package and checks what it reads or how it
 * refuses them. MemoryPackage stands in for a real archive, so a test controls the part's exact
 * bytes. Two helpers open a package over such a text and turn the outcome into one string, either
 * the result or the text of the opc::Exception, which lets a single table hold accepted and
 * refused parts side by side. The last test runs the same opening under an address-space limit and
 * looks only at whether it returns.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <map>
#include <memory>
#include <string>

#include "qvi18n/i18n.h"
#include "qvopcmodel/opcmodel.h"
#include "support/testing/AddressSpaceLimit.h"
#include "support/testing/HostileXml.h"

namespace {

using support::testing::repeated;

// The UTF-16 literals passed to getRelationshipsByType repeat this text. Change them together, or
// the queries no longer match the relationships built here.
constexpr char kType[] = "urn:example:part";

// A package held in memory: content types and the relationships part with the given text.
class MemoryPackage : public opc::interfaces::IPhysicalPackage {
 public:
  explicit MemoryPackage(std::string relationships)
      : m_items{{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", std::move(relationships)}} {}

  // There is nothing to acquire or release: the items are in m_items from construction on, so the
  // mode is ignored.
  void open(opc::interfaces::OpenMode) override {}
  void close() override {}
  std::vector<std::string> itemNames() const override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : m_items) names.push_back(name);
    return names;
  }
  std::unique_ptr<opc::InputStream> openItem(const std::string& name) override {
    // A name that is not in the map makes at() throw std::out_of_range. The helpers below catch
    // only opc::Exception, so a request for an unexpected item fails the test instead of passing
    // for a refusal.
    return std::make_unique<ItemStream>(m_items.at(name));
  }

 private:
  // Keeps its own copy of the bytes in the string stream, so reading does not depend on m_items.
  struct ItemStream : opc::InputStream {
    explicit ItemStream(const std::string& bytes) : text(bytes), adaptor(text) {}
    std::size_t read(std::uint8_t* buffer, std::size_t size) override { return adaptor.read(buffer, size); }
    // Must stay declared before adaptor: members are initialised in declaration order, and adaptor
    // is constructed from this stream.
    std::istringstream text;
    opc::StdIStreamAdaptor adaptor;
  };

  std::map<std::string, std::string> m_items;
};

std::string relationshipsPart(const std::string& body) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + body +
         "</Relationships>";
}

// Each relationship takes 58 bytes and the enclosing element 100, so 18,000 of them give 1,044,100
// bytes, just under the limit of 1,048,576. All share the Id "r"; the case that expects 18,000
// back therefore also relies on repeated ids being accepted.
std::string relationships(std::size_t count) {
  std::string body;
  for (std::size_t i = 0; i < count; ++i) {
    body += "<Relationship Id=\"r\" Type=\"" + std::string(kType) + "\" Target=\"/p\"/>";
  }
  return relationshipsPart(body);
}

// A relationships part's text and what reading it gives.
struct PartCase {
  const char* what;
  std::string text;
  // Compared as a whole, so a changed wording or a shifted error column fails the case.
  std::string result;
};

// The number of relationships the package reads, or the failure's text.
std::string openPackage(const std::string& relationshipsText) {
  try {
    opc::model::Package package(std::make_shared<MemoryPackage>(relationshipsText));
    package.open(opc::interfaces::OPEN_READ);
    // The query stays inside the try, so a refusal is reported the same way whether opening or
    // querying raises it.
    return std::to_string(package.getRelationshipsByType(u"urn:example:part").size());
  } catch (const opc::Exception& error) {
    return error.what();
  }
}

// The parser checks each attribute against the element's others (100,000 attributes on one element took minutes):
// the part is refused before the parser sees it.
TEST(PackageRelationships, PartsBeyondTheShapeLimitsAreRefusedBeforeParsing) {
  const std::string refused = "the package relationships part is refused: ";
  // Each refused part is meant to break one limit while staying within those checked before it.
  // The enclosing Relationships element counts too: 64 nested elements below it make 65 levels,
  // and 100,000 empty ones make 100,001 elements. The 100,001 attributes are spread at 32 per
  // element, the most one element may have, so that the total is what gets refused.
  const PartCase cases[] = {
      {"a few relationships", relationships(3), "3"},
      {"the most relationships read (1 MiB)", relationships(18'000), "18000"},
      {"100,000 attributes on one relationship (226 KB)",
       relationshipsPart(support::testing::elementsWithAttributes("Relationship", 100'000, 100'000)),
       refused + "an element with more than 32 attributes"},
      {"100,000 relationships (5.4 MB)", relationships(100'000), refused + "larger than 1048576 bytes"},
      {"nested 65 levels", relationshipsPart(support::testing::nestedElements(64)),
       refused + "elements nested deeper than 64 levels"},
      {"100,001 elements", relationshipsPart(repeated("<a/>", 100'000)), refused + "more than 100000 elements"},
      {"100,001 attributes", relationshipsPart(support::testing::elementsWithAttributes("a", 100'001, 32)),
       refused + "more than 100000 attributes"},
  };
  for (const PartCase& c : cases) {
    // Adds the case's description to a failure message; without it a mismatch would not tell which
    // row it came from.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(openPackage(c.text), c.result);
  }
}

// The relationships a package reads, as "id type target external" lines, or the failure's text.
std::string readRelationships(const std::string& relationshipsText) {
  try {
    opc::model::Package package(std::make_shared<MemoryPackage>(relationshipsText));
    package.open(opc::interfaces::OPEN_READ);
    // Lines gathered before an exception are dropped: the caller gets either the complete list or
    // only the failure's text.
    std::string lines;
    for (const opc::model::Relationship& r : package.getRelationshipsByType(u"urn:example:part")) {
      lines += fl::i18n::ustring_to_utf8(r.getId() + u" " + r.getType() + u" " + r.getTargetURI()) +
               (r.isExternal() ? " external\n" : "\n");
    }
    return lines;
  } catch (const opc::Exception& error) {
    return error.what();
  }
}

// Each case is read on the same thread after the one before it, refused or not, so a parse that ended early leaves
// nothing behind for the next.
TEST(PackageRelationships, ReadsRelationshipElementsAndRefusesAnyOtherDocument) {
  const std::string type = std::string(" Type=\"") + kType + "\"";
  const std::string lacks = "a package relationship lacks its Id, Type or Target or has an unknown TargetMode";
  const std::string ns = "http://schemas.openxmlformats.org/package/2006/relationships";
  // The columns can be counted by hand. In the case that is not well-formed, the root's start tag
  // takes 84 characters and the unclosed Relationship 57, so the closing root tag starts at column
  // 142; its first 14 characters still match, and column 156 is the extra "s". In the parse error
  // case the closing tag of Other starts at column 87 and its name at 89. That case also has a
  // wrong root, yet the parse error is the one reported.
  const PartCase cases[] = {
      {"relationships in order, other types left out",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           relationshipsPart("\n  <Relationship Id=\"a\"" + type + " Target=\"/p\"/>\n  <!-- note -->\n" +
                             "<Relationship Id=\"b\" Type=\"urn:other\" Target=\"/q\"/>" + "<Relationship Id=\"c\"" +
                             type + " Target=\"http://x/\" TargetMode=\"External\">" + "<Below/></Relationship>"),
       "a urn:example:part /p\nc urn:example:part http://x/ external\n"},
      {"an internal target mode",
       relationshipsPart("<Relationship Id=\"a\"" + type + " Target=\"/p\" TargetMode=\"Internal\"/>"),
       "a urn:example:part /p\n"},
      {"no relationships", relationshipsPart(""), ""},
      {"an unknown target mode",
       relationshipsPart("<Relationship Id=\"a\"" + type + " Target=\"/p\" TargetMode=\"Elsewhere\"/>"), lacks},
      {"an empty id", relationshipsPart("<Relationship Id=\"\"" + type + " Target=\"/p\"/>"), lacks},
      {"no target", relationshipsPart("<Relationship Id=\"a\"" + type + "/>"), lacks},
      {"another element", relationshipsPart("<Relation Id=\"a\"" + type + " Target=\"/p\"/>"),
       "unexpected element in the package relationships part"},
      {"a relationship of another namespace",
       relationshipsPart("<Relationship xmlns=\"urn:x\" Id=\"a\"" + type + " Target=\"/p\"/>"),
       "unexpected element in the package relationships part"},
      {"another root", "<Relationships/>", "the package relationships part has no Relationships element"},
      {"not well-formed", relationshipsPart("<Relationship Id=\"a\"" + type + " Target=\"/p\">"),
       "line 1, column 156: unterminated end tag 'Relationship'"},
      {"a fault before a parse error", "<Other xmlns=\"" + ns + "\"><unclosed></Other>",
       "line 1, column 89: expected end of tag 'unclosed'"},
      {"an entity defined in a document type declaration",
       "<!DOCTYPE Relationships [<!ENTITY t \"" + std::string(kType) + "\">]>" +
           relationshipsPart("<Relationship Id=\"a\" Type=\"&t;\" Target=\"/p\"/>"),
       "the package relationships part has a document type declaration"},
      {"an external document type",
       "<!DOCTYPE Relationships SYSTEM \"http://127.0.0.1:9/r.dtd\">" + relationshipsPart(""),
       "the package relationships part has a document type declaration"},
      {"read again after the refusals", relationshipsPart("<Relationship Id=\"z\"" + type + " Target=\"/z\"/>"),
       "z urn:example:part /z\n"},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of the rows matters: the last one is valid and has to come after the refusals to
    // show that they left no state behind.
    EXPECT_EQ(readRelationships(c.text), c.result);
  }
}

// Covers a part refused for its size and the largest one the tests expect to be read, since either
// could use memory out of proportion.
TEST(PackageRelationships, PartsAreReadWithinAFewTimesTheirSize) {
  if (!support::testing::addressSpaceLimitApplies()) GTEST_SKIP() << "a sanitizer reserves the address space";
  const std::pair<const char*, std::string> cases[] = {
      {"100,000 relationships (5.4 MB)", relationships(100'000)},
      {"the most relationships read", relationships(18'000)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // The limit is 64 MiB. The string from openPackage is ignored, because a refusal counts as
    // returning too; running out of memory raises std::bad_alloc, which openPackage does not
    // catch.
    EXPECT_EQ(toString(support::testing::runWithAddressSpaceLimit(64ull << 20, [&] { openPackage(text); })),
              "returned");
  }
}

}  // namespace
