/*
 * Feeds manifest files to the reader and checks the record, exception, message or log entry that
 * comes back. Hand-made texts come from manifestText with PLACEHOLDER as the checksum and are
 * sealed with the CRC of exactly that text, so a test can introduce one fault without also
 * breaking the checksum. The tests then cover the file's type and size, the depth and count
 * limits, memory use, XML parsing, checksum comparison and conversion of the fields. For round
 * trips and edited copies the writer supplies the file, so those tests also tie the two sides
 * together.
 */
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestGenerator.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/file_manifest/tests/ManifestTestSupport.h"
#include "qvfoundation_log/diagnostic_logger.h"
#include "support/testing/AddressSpaceLimit.h"
#include "support/testing/HostileXml.h"

namespace {

using namespace install::file_manifest;
using namespace manifest_test;

using support::testing::elementsWithAttributes;
using support::testing::repeated;

using ProviderTest = ManifestFolderTest;

// A manifest text with the given release, status and update-level lines and extra body lines.
std::string manifestText(const std::string& release, const std::string& status, const std::string& updateLevel,
                         const std::string& body = "") {
  // The pieces bring their own indentation and line feed, so an empty string leaves that element
  // out altogether. The checksum line stands before body, which keeps its PLACEHOLDER ahead of the
  // same word in a list.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<file_manifest>\n" + release + status + updateLevel +
         "  <checksum>PLACEHOLDER</checksum>\n" + body + "</file_manifest>\n";
}

const std::string kRelease = "  <release>R2024a</release>\n";
const std::string kStatus = "  <status>Development</status>\n";
const std::string kLevel = "  <update_level>4</update_level>\n";

TEST_F(ProviderTest, RoundTripsRecords) {
  // The records sit at the edges of what the fields hold: years 1000 and 9999, the largest and
  // smallest int, a product of blanks alone, an empty id and a character that takes two UTF-16
  // units. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int
  // before the minus applies. The id PLACEHOLDER follows the checksum element in the file and must
  // survive both writing and verifying.
  const FileManifest cases[] = {
      fullRecord(),
      {2023, Suffix::a, Status::Release, 0, {}, {}, {}},
      {9999, Suffix::b, Status::Development, 2147483647, {u"   "}, {u"\"quoted\" 'single'"}, {"", "x.y"}},
      {1000, Suffix::a, Status::Prerelease, -2147483647 - 1, {u"\U0001F600 emoji"}, {}, {"PLACEHOLDER"}},
  };
  for (const FileManifest& record : cases) {
    SCOPED_TRACE(record.year);
    FileManifestGenerator().generate(record, folder("out"));
    expectSameRecord(FileManifestProvider().getFileManifest(folder("out")), record);
  }
}

// zlib.crc32 of this file is 798, and "798" also stands inside the product name: only the
// checksum element's content may be taken for the placeholder.
TEST_F(ProviderTest, ChecksumDigitsElsewhereInTheFileStillVerify) {
  const FileManifest record{2024, Suffix::a, Status::Release, 3, {u"Build 10697987"}, {}, {}};
  FileManifestGenerator().generate(record, folder("out"));
  // Guards the premise of the test: a change to the record changes the CRC, and without 798 in
  // both places the reader's choice of what to replace would no longer be exercised.
  ASSERT_NE(readText(manifestPath("out")).find("<checksum>798</checksum>"), std::string::npos);
  expectSameRecord(FileManifestProvider().getFileManifest(folder("out")), record);
}

TEST_F(ProviderTest, CrLfAndMissingFinalNewlineStillVerify) {
  FileManifestGenerator().generate(fullRecord(), folder("out"));
  const std::string original = readText(manifestPath("out"));
  std::string crlf;
  for (const char c : original) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  // The variants are CRLF throughout, LF without the last line feed, and CRLF without the last two
  // bytes. The checksum takes a line as its content plus one line feed, so the three give the same
  // value as the original.
  for (const std::string& variant : {crlf, original.substr(0, original.size() - 1), crlf.substr(0, crlf.size() - 2)}) {
    writeText(manifestPath("variant"), variant);
    expectSameRecord(FileManifestProvider().getFileManifest(folder("variant")), fullRecord());
  }
}

TEST_F(ProviderTest, EveryOneByteEditIsRefused) {
  FileManifestGenerator().generate(fullRecord(), folder("out"));
  const std::string original = readText(manifestPath("out"));
  const std::size_t checksumAt = original.find("<checksum>");
  // The offsets +9 and +10 are the lengths of <release> and <checksum>, so these edits hit the R
  // of the release and the first digit of the stored sum. The other three fall in a product, a
  // support package and a release id.
  const std::size_t edits[] = {original.find("KORVEN"), original.find("Arduino"), original.find("spkg-07"),
                               original.find("<release>") + 9, checksumAt + 10};
  for (const std::size_t at : edits) {
    SCOPED_TRACE(at);
    std::string edited = original;
    // For an ASCII letter, XOR with 0x20 swaps the case: K (0x4B) becomes k (0x6B). The XML stays
    // well formed and r2024b is still a valid release, so for the letters the checksum alone has
    // to notice the change.
    edited[at] = static_cast<char>(edited[at] == '1' ? '2' : edited[at] ^ 0x20);
    writeText(manifestPath("edited"), edited);
    foundation::log::RecordCapture capture;
    try {
      FileManifestProvider().getFileManifest(folder("edited"));
      FAIL() << "expected FileManifestChecksumMismatchException";
    } catch (const FileManifestChecksumMismatchException& error) {
      EXPECT_EQ(error.getPrimaryErrorMessage(), "Invalid checksum in FileManifest.xml");
      EXPECT_EQ(error.getSecondaryErrorMessage(), "");
    }
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].message, "Invalid checksum in FileManifest.xml");
  }
}

TEST_F(ProviderTest, FailuresGiveTheirExceptions) {
  enum class Kind { Parse, Mismatch };
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nothing: no file at all
    Kind kind;
    std::string secondary;  // expected secondary message, or a part of it for the XML reader's texts
    bool exact;
  };
  const std::string good = sealed(manifestText(kRelease, kStatus, kLevel));
  // Texts with a faulty field are sealed, so the checksum is right and the field itself causes the
  // failure. The order of lookups shows too: the text without a checksum also lacks a status and
  // an update level, yet the checksum is the node reported, and a bad release is reported ahead of
  // a bad status.
  const Case cases[] = {
      {"missing file", std::nullopt, Kind::Parse, "FileManifest.xml", false},
      {"truncated", good.substr(0, good.size() / 2), Kind::Parse, "FileManifest.xml", false},
      {"not xml", std::string("just text\n"), Kind::Parse, "FileManifest.xml", false},
      {"unknown status", sealed(manifestText(kRelease, "  <status>release</status>\n", kLevel)), Kind::Parse,
       "Uknown status: release", true},
      {"missing update level", sealed(manifestText(kRelease, kStatus, "")), Kind::Parse,
       "No such node (file_manifest.update_level)", true},
      {"missing release", sealed(manifestText("", kStatus, kLevel)), Kind::Parse,
       "No such node (file_manifest.release)", true},
      {"missing checksum", std::string("<file_manifest><release>R2024a</release></file_manifest>"), Kind::Parse,
       "No such node (file_manifest.checksum)", true},
      {"zero-led year", sealed(manifestText("  <release>R0999a</release>\n", kStatus, kLevel)), Kind::Parse,
       "Unknown release format: R0999a", true},
      {"other letter", sealed(manifestText("  <release>R2024c</release>\n", kStatus, kLevel)), Kind::Parse,
       "Unknown release format: R2024c", true},
      {"space around release", sealed(manifestText("  <release> R2024a</release>\n", kStatus, kLevel)), Kind::Parse,
       "Unknown release format:  R2024a", true},
      {"three-digit year", sealed(manifestText("  <release>R999a</release>\n", kStatus, kLevel)), Kind::Parse,
       "Unknown release format: R999a", true},
      {"empty update level", sealed(manifestText(kRelease, kStatus, "  <update_level></update_level>\n")), Kind::Parse,
       "stoi", true},
      {"update level out of range",
       sealed(manifestText(kRelease, kStatus, "  <update_level>2147483648</update_level>\n")), Kind::Parse, "stoi",
       true},
      {"bad release before bad status",
       sealed(manifestText("  <release>X</release>\n", "  <status>x</status>\n", kLevel)), Kind::Parse,
       "Unknown release format: X", true},
      {"empty checksum", manifestText(kRelease, kStatus, kLevel).replace(good.find("<checksum>") + 10, 11, ""),
       Kind::Mismatch, "", true},
      {"checksum with spaces",
       [&] {
         std::string text = good;
         // One blank ahead of unchanged digits is enough for a mismatch; the element must hold the
         // digits and nothing else.
         text.insert(text.find("<checksum>") + 10, " ");
         return text;
       }(),
       Kind::Mismatch, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("case_") + std::to_string(&c - cases);
    if (c.bytes) {
      writeText(manifestPath(name), *c.bytes);
    }
    foundation::log::RecordCapture capture;
    try {
      FileManifestProvider().getFileManifest(folder(name));
      ADD_FAILURE() << "no exception";
    } catch (const FileManifestParseException& error) {
      EXPECT_EQ(c.kind, Kind::Parse);
      EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to parse FileManifest.xml");
      if (c.exact) {
        // Both the empty level and 2147483648, one above the largest int, end with the text stoi,
        // which is what the exceptions of std::stoi carry as their message here.
        EXPECT_EQ(error.getSecondaryErrorMessage(), c.secondary);
      } else {
        EXPECT_NE(error.getSecondaryErrorMessage().find(c.secondary), std::string::npos)
            << error.getSecondaryErrorMessage();
      }
      ASSERT_EQ(capture.records().size(), 1u);
      EXPECT_EQ(capture.records()[0].message,
                "Failed to parse FileManifest.xml due to: " + error.getSecondaryErrorMessage());
    } catch (const FileManifestChecksumMismatchException& error) {
      EXPECT_EQ(c.kind, Kind::Mismatch);
      EXPECT_EQ(error.getSecondaryErrorMessage(), "");
    }
  }
}

// A manifest whose product list holds `inner` inside `depth` nested elements.
std::string manifestWithNesting(std::size_t depth, const std::string& inner = "") {
  // file_manifest and available_products lie outside the repeated elements, so the deepest n is at
  // level depth + 2: a depth of 252 gives 254 levels, below the limit of 256.
  const std::string body =
      "  <available_products>" + repeated("<n>", depth) + inner + repeated("</n>", depth) + "</available_products>\n";
  return sealed(manifestText(kRelease, kStatus, kLevel, body));
}

// The parser recurses once per element level: deep text is refused before it, whatever hides the depth.
TEST_F(ProviderTest, DeeplyNestedDocumentsAreRefusedBeforeParsing) {
  struct Case {
    const char* name;
    std::string bytes;
    bool refusedAsDeep;
  };
  const std::string deep = repeated("<a>", 50'000) + repeated("</a>", 50'000);
  // The hidden-depth cases would fool a plain count of tags. With <a><!-- </a></a> --> a naive
  // counter goes up one and down two per repeat and never gets past 256, while the real depth
  // reaches 301 with the outer r. In <a v='/>'> the quoted /> would look like a self-closing end
  // and keep the depth at zero. The last four turn it round: a thousand or more tags that add no
  // lasting depth must not be taken for nesting.
  const Case cases[] = {
      {"50,000 levels, 350 KB", deep, true},
      {"50,000 levels in a valid manifest", manifestWithNesting(50'000), true},
      {"unclosed levels", repeated("<a x='1'>", 300), true},
      {"closing tags inside a comment do not hide depth", "<r>" + repeated("<a><!-- </a></a> -->", 300), true},
      {"closing tags inside CDATA do not hide depth", "<r>" + repeated("<a><![CDATA[</a></a>]]>", 300), true},
      {"'>' inside a quoted value does not end the tag", repeated("<a v='/>'>", 300), true},
      {"the deepest level the parser is given", manifestWithNesting(252), false},
      {"self-closing elements", manifestWithNesting(1, repeated("<e/>", 10'000)), false},
      {"tags inside a comment", manifestWithNesting(1, "<!--" + repeated("<a>", 1000) + "-->"), false},
      {"tags inside CDATA", manifestWithNesting(1, "<![CDATA[" + repeated("<a>", 1000) + "]]>"), false},
      {"tags inside a processing instruction", manifestWithNesting(1, "<?pi " + repeated("<a>", 1000) + "?>"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("deep_") + std::to_string(&c - cases);
    writeText(manifestPath(name), c.bytes);
    try {
      const FileManifest read = FileManifestProvider().getFileManifest(folder(name));
      EXPECT_FALSE(c.refusedAsDeep);
      EXPECT_EQ(read.year, 2024);
    } catch (const FileManifestParseException& error) {
      EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to parse FileManifest.xml");
      const bool deepMessage =
          error.getSecondaryErrorMessage() == manifestPath(name) + ": elements nested deeper than 256 levels";
      EXPECT_EQ(deepMessage, c.refusedAsDeep) << error.getSecondaryErrorMessage();
    }
  }
}

TEST_F(ProviderTest, FilesThatAreNoManifestAreRefused) {
  stdfs::create_directories(m_root / "folder/FileManifest.xml");
  stdfs::create_directories(m_root / "device");
  // The link leads to a device that delivers zero bytes without end, so the type has to be checked
  // before reading; the message names the link, not its target.
  stdfs::create_symlink("/dev/zero", m_root / "device/FileManifest.xml");
  writeText(manifestPath("large"), std::string((16 << 20) + 1, ' '));
  const std::pair<const char*, std::string> cases[] = {
      {"folder", "Cannot open file: " + manifestPath("folder")},
      {"device", "Not a regular file: " + manifestPath("device")},
      {"large", "File is larger than 16777216 bytes: " + manifestPath("large")},
  };
  for (const auto& [name, secondary] : cases) {
    SCOPED_TRACE(name);
    try {
      FileManifestProvider().getFileManifest(folder(name));
      ADD_FAILURE() << "accepted";
    } catch (const FileManifestParseException& error) {
      EXPECT_EQ(error.getSecondaryErrorMessage(), secondary);
    }
  }
}

// A manifest with `body` in its product list, under a valid checksum.
std::string manifestWithProducts(const std::string& body) {
  return sealed(manifestText(kRelease, kStatus, kLevel, "  <available_products>" + body + "</available_products>\n"));
}

// The parser's tree costs hundreds of bytes per element and attribute: counts beyond what a manifest holds are
// refused before it.
TEST_F(ProviderTest, ManifestsBeyondTheCountLimitsAreRefusedBeforeParsing) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string secondary;  // after the path and ": "; empty: read
  };
  // The manifest's own six elements come on top of the repeated ones, so 99,990 added elements
  // make 99,996 in the file, just under the 100,000 allowed. The last case meets both attribute
  // limits without passing them: 100,000 in total and 32 on an element.
  const Case cases[] = {
      {"two million elements (8 MB)", manifestWithProducts(repeated("<a/>", 2'000'000)), "more than 100000 elements"},
      {"a million attributes (10.9 MB)", manifestWithProducts(elementsWithAttributes("a", 1'000'000, 32)),
       "more than 100000 attributes"},
      {"33 attributes on one element", manifestWithProducts(elementsWithAttributes("a", 33, 33)),
       "an element with more than 32 attributes"},
      {"the most elements read", manifestWithProducts(repeated("<a/>", 99'990)), ""},
      {"the most attributes read", manifestWithProducts(elementsWithAttributes("a", 100'000, 32)), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("count_") + std::to_string(&c - cases);
    writeText(manifestPath(name), c.bytes);
    try {
      EXPECT_EQ(FileManifestProvider().getFileManifest(folder(name)).year, 2024);
      EXPECT_EQ(c.secondary, "");
    } catch (const FileManifestParseException& error) {
      EXPECT_EQ(error.getSecondaryErrorMessage(), manifestPath(name) + ": " + c.secondary);
    }
  }
}

// What the limits let through is read within a small multiple of the file; what they refuse takes no tree at all.
TEST_F(ProviderTest, ManifestsAreReadWithinAFewTimesTheirSize) {
  if (!support::testing::addressSpaceLimitApplies()) GTEST_SKIP() << "a sanitizer reserves the address space";
  const std::pair<const char*, std::string> cases[] = {
      {"two million elements (8 MB)", manifestWithProducts(repeated("<a/>", 2'000'000))},
      {"a million attributes (10.9 MB)", manifestWithProducts(elementsWithAttributes("a", 1'000'000, 32))},
      {"the most elements read", manifestWithProducts(repeated("<a/>", 99'990))},
      {"the most attributes read", manifestWithProducts(elementsWithAttributes("a", 100'000, 32))},
      {"the largest file read", manifestWithProducts("<product>" + repeated("p", 16'770'000) + "</product>")},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [what, bytes] = cases[i];
    SCOPED_TRACE(what);
    const std::string name = "memory_" + std::to_string(i);
    writeText(manifestPath(name), bytes);
    // The largest case leaves 7,216 bytes of the 16 MiB for the surrounding text; were it over the
    // limit, it would be refused for its size and its memory use never measured.
    ASSERT_LE(bytes.size(), kMaxFileManifestBytes);
    // 128 MiB is eight times the largest file the reader takes. A refusal by the count limits is a
    // good outcome here, so the handler swallows it and lets bad_alloc alone out.
    const auto outcome = support::testing::runWithAddressSpaceLimit(128ull << 20, [&] {
      try {
        FileManifestProvider().getFileManifest(folder(name));
      } catch (const FileManifestParseException& error) {
        // The reader reports every failure as a parse failure, running out of memory too.
        if (error.getSecondaryErrorMessage() == std::bad_alloc().what()) throw std::bad_alloc();
      }
    });
    EXPECT_EQ(toString(outcome), "returned");
  }
}

TEST_F(ProviderTest, ListsKeepOnlyTheirOwnItemsAndLevelReadsLeadingDigits) {
  const std::string body =
      "  <available_products>\n    <product>A</product>\n    <other>skip</other>\n    <product>B</product>\n"
      "  </available_products>\n";
  // std::stoi stops at the first character that is not a digit, so 12abc reads as 12, whereas a
  // level with no leading digits throws.
  writeText(manifestPath("lists"), sealed(manifestText("  <release>r2023B</release>\n", kStatus,
                                                       "  <update_level>12abc</update_level>\n", body)));
  const FileManifest read = FileManifestProvider().getFileManifest(folder("lists"));
  EXPECT_EQ(read.availableProducts, (std::vector<std::u16string>{u"A", u"B"}));
  // A list absent from the file reads as empty, the counterpart of the writer leaving empty lists
  // out.
  EXPECT_TRUE(read.availableSupportPackages.empty());
  EXPECT_TRUE(read.supportPackageReleases.empty());
  EXPECT_EQ(read.updateLevel, 12);
  EXPECT_EQ(read.year, 2023);
  EXPECT_EQ(read.suffix, Suffix::b);
  EXPECT_EQ(read.status, Status::Development);
}

TEST(ReleaseFamily, AcceptsEitherLetterCase) {
  const FileManifestProvider provider;
  EXPECT_EQ(provider.parseReleaseFamily("R2024a"), std::make_pair(Suffix::a, 2024));
  EXPECT_EQ(provider.parseReleaseFamily("r1000A"), std::make_pair(Suffix::a, 1000));
  EXPECT_EQ(provider.parseReleaseFamily("R9999B"), std::make_pair(Suffix::b, 9999));
  // The whole text must match: these lack the letter or the R, add a character or a blank, put the
  // letter O in place of a zero, or start with Q.
  for (const char* bad : {"", "R2024", "R2024ab", "2024a", "R2O24a", "R2024a ", "Q2024a"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(provider.parseReleaseFamily(bad), std::runtime_error);
  }
}

}  // namespace

namespace {

// Callers catch the family by its bases, across library boundaries.
TEST_F(ProviderTest, FailuresAreInstallerExceptions) {
  // EXPECT_THROW catches by the named type, so a base passes when the thrown exception derives
  // from it. The folder absent is not created by this test, which makes each of the three calls
  // fail afresh.
  EXPECT_THROW(FileManifestProvider().getFileManifest(folder("absent")), FileManifestException);
  EXPECT_THROW(FileManifestProvider().getFileManifest(folder("absent")), install::cpputil::InstallerException);
  EXPECT_THROW(FileManifestProvider().getFileManifest(folder("absent")), std::runtime_error);
}

}  // namespace
