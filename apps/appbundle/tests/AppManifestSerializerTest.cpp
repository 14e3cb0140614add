/*
 * Checks how manifest records become XML text and come back, and which inputs are refused with
 * which message. Many cases take the saved text of one sample record, change it in one place and
 * load it again, comparing the exception text with the message catalog so that one kind of refusal
 * is not taken for another. The expected text and stamp are constants, so a change of element
 * order, indentation or hash input shows up here. The fixture fixes the time zone at UTC, because
 * creation times are stored in UTC but held in the record as local time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <boost/lexical_cast.hpp>
#include <regex>

#include "apps/appbundle/KvappBuiltinsMessages.h"
#include "apps/appbundle/ManifestTime.h"
#include "apps/appbundle/tests/AppTestSupport.h"
#include "support/testing/SafeWriteCases.h"

namespace appbundle_test {
namespace {

namespace msg = kvapp_builtins::kvapp_builtins;
namespace pt = boost::posix_time;
using CalderWyn::addons::apps::RequiredProduct;

// The serializer's text of sampleManifest() without the stamp (Xerces-C 3.2 pretty printing).
const std::string kSampleUnsignedText = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<appProperties xmlns="http://schemas.calderwyn.com/korven/app/2012/appProperties">

  <entryPoint>launch.kv</entryPoint>

  <name>Signal Tool</name>

  <version>1.2</version>

  <createdByKORVENRelease>R2024a</createdByKORVENRelease>

  <GUID>3f2a7c1e-app-0001</GUID>

  <summary>Filters signals</summary>

  <minKORVENVer>24.1</minKORVENVer>

  <author>
    <name>Ann Example</name>
    <contact>ann@example.com</contact>
    <organization>Example Org</organization>
  </author>

  <supportedPlatforms>
    <platform>glnxa64</platform>
    <platform>maci64</platform>
  </supportedPlatforms>

  <requiredProducts>
    <product identifier="KV" name="KORVEN" version="24.1"/>
  </requiredProducts>

  <pathEntries>
    <path>lib</path>
  </pathEntries>

  <numFiles>2</numFiles>

  <created>2024-05-01T12:30:00Z</created>

  <appEntries>
    <appFile>launch.kv</appFile>
    <appFile>lib/filter.kv</appFile>
  </appEntries>

</appProperties>
)";

// SHA-1 of the GUID followed by kSampleUnsignedText, computed outside this code:
//   printf '%s' 3f2a7c1e-app-0001 | cat - unsigned.xml | sha1sum
// with unsigned.xml holding kSampleUnsignedText byte for byte.
const std::string kSampleStamp = "3666eefb03adcc835a26960e3882bdfc6f173184";

// The text of an untouched record: the elements shown here appear even when empty, while summary,
// author, path entries, app entries and creation time are left out altogether.
const std::string kDefaultRecordText = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<appProperties xmlns="http://schemas.calderwyn.com/korven/app/2012/appProperties">

  <entryPoint/>

  <name/>

  <version/>

  <createdByKORVENRelease/>

  <GUID/>

  <supportedPlatforms/>

  <requiredProducts/>

  <numFiles>0</numFiles>

</appProperties>
)";

// Replaces the first occurrence only. A text without `from` fails the test, since the case would
// otherwise run on unchanged input and prove nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Shares one serializer within a test, so a test that loads several texts in a row also checks
// that an earlier failure leaves no state behind.
class SerializerTest : public ::testing::Test {
 protected:
  // Serializes the document before any stamp is added. createDOMDocument hands over the document,
  // which has to be released here.
  std::string unsignedText(const AppManifest& m) {
    xercesc::DOMDocument* doc = serializer.createDOMDocument(m);
    std::ostringstream text;
    serializer.serializeDocument(text, doc);
    doc->release();
    return text.str();
  }

  void load(const std::string& text, AppManifest& out) {
    std::istringstream in(text);
    opc::StdIStreamAdaptor stream(in);
    serializer.load(stream, out);
  }

  // The message of the runtime_error that loading `text` raises, or "" when it loads.
  std::string loadFailure(const std::string& text) {
    AppManifest out;
    try {
      load(text, out);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return {};
  }

  // Makes local time equal to UTC, so the sample's 12:30 is written as 12:30:00Z and the constant
  // text and stamp hold on any machine.
  TimeZone utc{"UTC"};
  AppManifestSerializer serializer;
};

TEST_F(SerializerTest, WritesTheDocumentTextOfARecord) {
  // Compares whole texts, so blank lines and indentation count too; the stamp is computed over
  // exactly these bytes.
  EXPECT_EQ(unsignedText(sampleManifest()), kSampleUnsignedText);
  EXPECT_EQ(unsignedText(AppManifest()), kDefaultRecordText);
}

TEST_F(SerializerTest, StampIsTheSha1OfGuidAndUnsignedText) {
  xercesc::DOMDocument* doc = serializer.createDOMDocument(sampleManifest());
  // Signing leaves the document fit for the checks below, which compute the stamp from it again.
  EXPECT_EQ(serializer.signDocument(sampleManifest().GUID, doc), kSampleStamp);
  EXPECT_TRUE(serializer.verifyDocument(sampleManifest().GUID, doc, kSampleStamp));
  // The hexadecimal digits are compared without regard to case.
  EXPECT_TRUE(serializer.verifyDocument(sampleManifest().GUID, doc, "3666EEFB03ADCC835A26960E3882BDFC6F173184"));
  EXPECT_FALSE(serializer.verifyDocument("other-guid", doc, kSampleStamp));
  // A stamp of 39 digits, with the first one cut off, must not pass as a partial match.
  EXPECT_FALSE(serializer.verifyDocument(sampleManifest().GUID, doc, kSampleStamp.substr(1)));
  doc->release();

  const std::string saved = savedText(sampleManifest());
  // Saving adds nothing but the signature attribute to the unsigned text. The first match of the
  // searched text is the end of the root's start tag, where the namespace value closes.
  EXPECT_EQ(saved,
            replaced(kSampleUnsignedText, "appProperties\">", "appProperties\" signature=\"" + kSampleStamp + "\">"));
}

TEST_F(SerializerTest, OptionalPartsAreWrittenOnlyWhenSet) {
  AppManifest m = sampleManifest();
  m.authorName.clear();  // contact and organization alone are not written
  m.summary.clear();
  m.requiredProducts.clear();
  m.pathEntries.clear();
  m.appEntries.clear();
  // One empty platform is still an entry, so it gives an empty platform element inside the list
  // and not an empty list.
  m.supportedPlatforms = {u""};
  const std::string text = unsignedText(m);
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("author")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("summary")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("pathEntries")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("appEntries")));
  // An empty product list keeps its element, unlike the path and app entries, which vanish when
  // empty.
  EXPECT_THAT(text, ::testing::HasSubstr("<requiredProducts/>"));
  EXPECT_THAT(text, ::testing::HasSubstr("<supportedPlatforms>\n    <platform/>\n  </supportedPlatforms>"));
}

TEST_F(SerializerTest, SaveThenLoadRestoresTheStoredMembers) {
  AppManifest m = sampleManifest();
  // The GUID goes into the hash ahead of the text, so a GUID with markup characters must come back
  // unescaped or the stamp would not match on loading.
  m.GUID = "guid<&>";
  m.description = u"Grüße & <tags> \"quoted\" 日本";
  m.maxKORVENVer = u"25.2";
  m.created += pt::microseconds(250000);  // stored in whole seconds
  m.unmappedText1 = u"kept in memory only";
  m.unmappedTextList = {u"a"};
  m.unmappedText2 = u"b";
  AppManifest loaded;
  load(savedText(m), loaded);

  // The expected record is the original less what the file does not hold: the quarter second and
  // the three members kept in memory only.
  AppManifest expected = m;
  expected.created -= pt::microseconds(250000);
  expected.unmappedText1.clear();
  expected.unmappedTextList.clear();
  expected.unmappedText2.clear();
  EXPECT_EQ(loaded, expected);

  // A record without author name comes back without author texts.
  m = sampleManifest();
  // Contact and organization stay set here, to show that they are dropped on saving when the name
  // is empty.
  m.authorName.clear();
  AppManifest noAuthor;
  load(savedText(m), noAuthor);
  EXPECT_TRUE(noAuthor.authorContact.empty());
  EXPECT_TRUE(noAuthor.authorOrganization.empty());
}

TEST_F(SerializerTest, StampIgnoresFormattingButNotContent) {
  const std::string saved = savedText(sampleManifest());
  // Other indentation and no blank lines: only whitespace between elements changes.
  const std::string compact = std::regex_replace(saved, std::regex("\n+ *"), "\n\t");
  // Without this check a pattern that matches nothing would leave the reformatted case loading the
  // very same text. As an example, a blank line followed by two spaces becomes one line break and
  // a tab.
  ASSERT_NE(compact, saved);

  struct Case {
    const char* what;
    std::string text;
    std::string failure;
  };
  const std::string validation = catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION());
  // An empty failure means that the text must load. The platform case turns the list glnxa64,
  // maci64 into TMP, glnxa64. A missing stamp, an empty one and forty zeros all end in the same
  // validation message as changed content.
  const Case cases[] = {
      {"reformatted", compact, ""},
      {"stamp in upper case", replaced(saved, kSampleStamp, "3666EEFB03ADCC835A26960E3882BDFC6F173184"), ""},
      {"changed version", replaced(saved, "<version>1.2<", "<version>1.3<"), validation},
      {"changed platform order", replaced(replaced(saved, "glnxa64", "TMP"), "maci64", "glnxa64"), validation},
      {"stamp removed", replaced(saved, " signature=\"" + kSampleStamp + "\"", ""), validation},
      {"stamp empty", replaced(saved, kSampleStamp, ""), validation},
      {"stamp of another record", replaced(saved, kSampleStamp, std::string(40, '0')), validation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(loadFailure(c.text), c.failure);
  }
}

TEST_F(SerializerTest, DocumentsOutsideTheSchemaAreRefused) {
  const std::string saved = savedText(sampleManifest());
  const std::string readError = catalogText(msg::KVAPP_BUILTINS_XML_READ_ERROR(""));
  // The message for an empty reason, cut at its first colon, gives the fixed part of every read
  // error, which is all that can be compared when the reason is the parser's own wording.
  const std::string readErrorPrefix = readError.substr(0, readError.find(':'));
  struct Case {
    const char* what;
    std::string text;
  };
  // Several of these changes also break the stamp, yet a read error is expected, so the document
  // is checked against the schema before its stamp is compared. The case with children out of
  // order swaps name and version by way of the placeholder SWAP, since each replacement touches
  // one place only.
  const Case cases[] = {
      {"empty input", ""},
      {"not well-formed", saved.substr(0, saved.size() / 2)},
      {"other namespace", replaced(saved, "/korven/app/2012/appProperties", "/korven/app/2013/appProperties")},
      {"children out of order", replaced(replaced(replaced(saved, "<name>Signal Tool</name>", "SWAP"),
                                                  "<version>1.2</version>", "<name>Signal Tool</name>"),
                                         "SWAP", "<version>1.2</version>")},
      {"unknown element", replaced(saved, "<numFiles>", "<extra/><numFiles>")},
      {"dateTime not valid", replaced(saved, "2024-05-01T12:30:00Z", "yesterday")},
      {"product without identifier", replaced(saved, "identifier=\"KV\" ", "")},
      {"document type declaration with an external entity",
       replaced(saved, "<appProperties",
                "<!DOCTYPE appProperties [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]>"
                "<appProperties")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string failure = loadFailure(c.text);
    EXPECT_TRUE(failure.starts_with(readErrorPrefix)) << failure;
    // A text longer than the message with an empty reason must carry a reason of its own.
    EXPECT_GT(failure.size(), readError.size()) << "the parser's message is missing: " << failure;
  }
  // The serializer stays usable after refusals.
  EXPECT_EQ(loadFailure(saved), "");
}

// The schema lets these four forms through: no element, an empty one, a negative number and
// trailing letters. The number conversion refuses them, before the stamp is looked at.
TEST_F(SerializerTest, FileCountMustBeAnUnsignedNumber) {
  const std::string saved = savedText(sampleManifest());
  // The value -1 has to be refused and not wrapped round to a large unsigned number.
  for (const std::string& replacement :
       {std::string(), std::string("<numFiles/>"), std::string("<numFiles>-1</numFiles>"),
        std::string("<numFiles>2x</numFiles>")}) {
    SCOPED_TRACE(replacement);
    AppManifest out;
    std::istringstream in(replaced(saved, "<numFiles>2</numFiles>", replacement));
    opc::StdIStreamAdaptor stream(in);
    // boost::bad_lexical_cast is no std::runtime_error, so loadFailure would not catch it and the
    // load is spelled out here.
    EXPECT_THROW(serializer.load(stream, out), boost::bad_lexical_cast);
  }
}

TEST_F(SerializerTest, LoadMergesIntoAFilledRecord) {
  // Products are appended and an absent author keeps the record's; the stamp covers the document alone.
  AppManifest m = sampleManifest();
  // With no author name the saved text has no author element, which is what lets the earlier
  // author survive the load.
  m.authorName.clear();
  AppManifest out;
  out.requiredProducts = {{u"OLD", u"Old product", u"1"}};
  out.authorName = u"Earlier author";
  // A single value that the document does hold replaces the record's, in contrast to the product
  // list, which grows.
  out.entryPoint = u"overwritten";
  load(savedText(m), out);
  EXPECT_EQ(out.requiredProducts,
            (std::vector<RequiredProduct>{{u"OLD", u"Old product", u"1"}, {u"KV", u"KORVEN", u"24.1"}}));
  EXPECT_EQ(out.authorName, u"Earlier author");
  EXPECT_EQ(out.entryPoint, m.entryPoint);
}

TEST_F(SerializerTest, StampHoldsAcrossTimeZones) {
  AppManifest written = sampleManifest();
  std::string text;
  {
    // The inner block ends the New York setting before the Tokyo one starts, so writing and
    // reading happen in different zones and the two settings do not overlap.
    TimeZone zone("America/New_York");
    text = savedText(written);  // 12:30 local in New York is 16:30 UTC
  }
  EXPECT_THAT(text, ::testing::HasSubstr("<created>2024-05-01T16:30:00Z</created>"));
  TimeZone zone("Asia/Tokyo");
  AppManifest loaded;
  load(text, loaded);
  // 16:30 UTC plus nine hours is 01:30 on the next day in Tokyo, so the date moves as well as the
  // hour.
  EXPECT_EQ(loaded.created, pt::ptime(boost::gregorian::date(2024, 5, 2), pt::hours(1) + pt::minutes(30)));
}

TEST_F(SerializerTest, FilesAreReplacedWhole) {
  const ScratchFolder scratch("appbundle-save-");
  const stdfs::path& folder = scratch.path();
  const stdfs::path file = folder / "appProperties.xml";
  // An earlier file is put there so that saving has something to replace; no trace of its content
  // may remain.
  writeText(file, "previous");

  serializer.save(u16(file.string()), sampleManifest());
  EXPECT_EQ(readText(file), savedText(sampleManifest()));
  AppManifest loaded;
  serializer.load(u16(file.string()), loaded);
  EXPECT_EQ(loaded.GUID, sampleManifest().GUID);

  // Failure to write is reported with the internal error, whatever the cause, while a missing file
  // on loading gives a read error with a reason.
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  try {
    serializer.save(u16((folder / "missing" / "appProperties.xml").string()), sampleManifest());
    ADD_FAILURE() << "saving into a missing folder succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), internal);
  }
  // The one entry is appProperties.xml itself; both the successful save and the failed one must
  // have cleared up after themselves.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(folder), {}), 1) << "a temporary file was left behind";

  const std::string readError = catalogText(msg::KVAPP_BUILTINS_XML_READ_ERROR(""));
  try {
    serializer.load(u16((folder / "missing.xml").string()), loaded);
    ADD_FAILURE() << "loading a missing file succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(readError.substr(0, readError.find(':')))) << e.what();
  }
}

TEST_F(SerializerTest, SaveWritesThroughTheSafeWriter) {
  // The shared cases supply plain content, which travels as the manifest's description.
  const auto withDescription = [](const std::string& content) {
    AppManifest m = sampleManifest();
    m.description = u16(content);
    return m;
  };
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  // The first function writes content to a target and answers whether that worked; the second
  // gives the bytes the file must then hold, which differ from the content because the manifest
  // wraps it.
  support::testing::expectSafeWrites(
      [&](const stdfs::path& target, const std::string& content) {
        try {
          serializer.save(u16(target.string()), withDescription(content));
          return true;
        } catch (const std::runtime_error& e) {
          // A failed save counts as an orderly refusal only with the documented text; another text
          // fails the test even though false is returned.
          EXPECT_EQ(e.what(), internal);
          return false;
        }
      },
      [&](const std::string& content) { return savedText(withDescription(content)); });
}

TEST_F(SerializerTest, RecordWithoutCreationTimeRoundTrips) {
  AppManifest m = sampleManifest();
  // A time that is not set leaves the element out altogether, because an empty one would not be a
  // valid dateTime. On loading, the absent element leaves the member unset, so the records compare
  // equal.
  m.created = pt::ptime(pt::not_a_date_time);
  const std::string saved = savedText(m);
  EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("<created>")));
  EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("<created/>")));
  AppManifest loaded;
  load(saved, loaded);
  EXPECT_EQ(loaded, m);
}

// The stamp covers the stored UTC time: both instances of the hour that repeats when summer time ends load.
TEST_F(SerializerTest, StampHoldsAcrossDaylightSavingChanges) {
  using CalderWyn::addons::apps::convertUTCToLocalTime;
  const boost::gregorian::date autumn(2024, 10, 27);
  const boost::gregorian::date spring(2024, 3, 31);
  // Berlin leaves summer time at 01:00 UTC on 27 October 2024, so 00:30 UTC (two hours ahead) and
  // 01:30 UTC (one hour ahead) are both 02:30 local time. On 31 March the clock jumps from 02:00
  // to 03:00 at 01:00 UTC, and 01:30 UTC is 03:30.
  for (const pt::ptime utc :
       {pt::ptime(autumn, pt::minutes(30)), pt::ptime(autumn, pt::minutes(90)), pt::ptime(spring, pt::minutes(90))}) {
    SCOPED_TRACE(pt::to_simple_string(utc));
    AppManifest m = sampleManifest();
    m.created = utc;  // the fixture's local time is UTC
    const std::string saved = savedText(m);
    // From here on the load happens in Berlin. Turning the local 02:30 back into UTC could give
    // either instant, so a stamp check that relied on the loaded record's time would refuse one of
    // the autumn cases.
    TimeZone berlin("Europe/Berlin");
    AppManifest loaded;
    EXPECT_NO_THROW(load(saved, loaded));
    EXPECT_EQ(loaded.created, convertUTCToLocalTime(utc));
  }
}

// Gives `depth` elements inside one another; a depth of 2 gives two start tags followed by two end
// tags.
std::string nested(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "<a>";
  for (std::size_t i = 0; i < depth; ++i) text += "</a>";
  return text;
}

// UTF-16 little-endian with a byte-order mark, for ASCII text.
std::string utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST_F(SerializerTest, ShapesNoManifestHasAreRefusedBeforeParsing) {
  const std::string saved = savedText(sampleManifest());
  // These refusals have fixed reasons, so the whole message is compared and not just its
  // beginning.
  const auto refusal = [](const char* why) { return catalogText(msg::KVAPP_BUILTINS_XML_READ_ERROR(why)); };
  const std::string tooDeep = refusal("its elements are nested deeper than 64 levels");
  const std::string tooManyAttributes = refusal("an element has more than 32 attributes");
  const std::string tooManyNamespaces = refusal("an element has more than 32 namespace declarations");
  const auto withAttributes = [&](const std::string& prefix, std::size_t count) {
    std::string attributes;
    // The value holds a '>' on purpose: a scan that took it for the end of the tag would stop
    // counting after the first attribute.
    for (std::size_t i = 0; i < count; ++i) attributes += " " + prefix + std::to_string(i) + "=\"v>\"";
    return replaced(saved, "<entryPoint>", "<entryPoint" + attributes + ">");
  };
  struct Case {
    const char* what;
    std::string text;
    std::string failure;
  };
  // The limits are tried one step beyond their edge. The root and summary are two levels, so 63
  // elements inside summary make 65, one over the limit of 64; 33 attributes are one over 32. The
  // larger counts, and the UTF-16 text, must get the same messages as the small ones.
  const Case cases[] = {
      {"larger than 1 MiB", replaced(saved, "Filters signals", std::string(1 << 20, 'x')),
       refusal("it is larger than 1048576 bytes")},
      {"nested 65 levels", replaced(saved, "Filters signals", nested(63)), tooDeep},
      {"nested 50,000 levels", nested(50000), tooDeep},
      {"nested in UTF-16", utf16(nested(100)), tooDeep},
      {"33 attributes", withAttributes("a", 33), tooManyAttributes},
      {"33 namespace declarations", withAttributes("xmlns:p", 33), tooManyNamespaces},
      {"45,000 namespace declarations", withAttributes("xmlns:p", 45000), tooManyNamespaces},
      // Markup inside comments and character data is text, not nesting.
      {"comment holding markup", replaced(saved, "<numFiles>", "<!--" + nested(100) + "--><numFiles>"), ""},
      {"character data holding markup", replaced(saved, "Filters signals", "<![CDATA[" + nested(100) + "]]>"),
       catalogText(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION())},
      {"whole manifest in UTF-16", utf16(replaced(saved, "encoding=\"UTF-8\"", "encoding=\"UTF-16\"")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The comment case loads with its old stamp, so comments do not enter the hash. The character
    // data case passes the shape check and fails only on the stamp, because the summary has
    // changed. The UTF-16 manifest loads too, so the stamp does not depend on the encoding of the
    // input.
    EXPECT_EQ(loadFailure(c.text), c.failure);
  }
}

// Loading from a path reads only regular files: a FIFO without a writer is refused at once (it is opened without
// waiting), as are devices and folders; a file above the size bound is refused unread.
TEST_F(SerializerTest, LoadingFromAPathReadsOnlyRegularFiles) {
  const ScratchFolder scratch("appbundle-load-");
  const stdfs::path& folder = scratch.path();
  const std::string saved = savedText(sampleManifest());
  writeText(folder / "good.xml", saved);
  // Four MiB of text is well above the bound of 1048576 bytes.
  writeText(folder / "large.xml", replaced(saved, "Filters signals", std::string(4 << 20, 'x')));
  ASSERT_EQ(::mkfifo((folder / "fifo.xml").c_str(), 0600), 0);
  // The link is followed to a device that never ends, which is refused for its kind before any
  // reading could run on.
  stdfs::create_symlink("/dev/zero", folder / "zero.xml");
  stdfs::create_directory(folder / "folder.xml");
  const std::string internal = catalogText(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  struct Case {
    const char* name;
    std::string failure;
  };
  // A file that is too large gets the same reason as a stream that is too large; the FIFO, the
  // device and the folder get the internal error, which carries no reason.
  const Case cases[] = {
      {"good.xml", ""},
      {"large.xml", catalogText(msg::KVAPP_BUILTINS_XML_READ_ERROR("it is larger than 1048576 bytes"))},
      {"fifo.xml", internal},
      {"zero.xml", internal},
      {"folder.xml", internal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppManifest loaded;
    std::string failure;
    try {
      serializer.load(u16((folder / c.name).string()), loaded);
    } catch (const std::runtime_error& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, c.failure);
  }
}

// Each element lookup walks the document once, so a manifest near the size limit loads at once.
TEST_F(SerializerTest, LargeManifestsLoad) {
  AppManifest m = sampleManifest();
  // One platform line takes 33 bytes with indentation and line break, so 30000 of them make 990000
  // bytes, just below the limit of 1048576.
  m.supportedPlatforms.assign(30000, u"glnxa64");
  const std::string saved = savedText(m);
  // The two bounds keep the test honest: the text has to stay large enough to expose slow lookups
  // and small enough to be accepted.
  ASSERT_GT(saved.size(), 900000u);
  ASSERT_LT(saved.size(), std::size_t{1} << 20);
  AppManifest loaded;
  load(saved, loaded);
  EXPECT_EQ(loaded, m);
}

TEST(ManifestTimeTest, ConvertsBetweenLocalTimeAndUtc) {
  using CalderWyn::addons::apps::convertLocalTimeToUTC;
  using CalderWyn::addons::apps::convertUTCToLocalTime;
  TimeZone zone("Europe/Berlin");
  // Berlin is two hours ahead in July: 10:00:00.5 UTC becomes 12:00:00.5 local time, and the way
  // back gives 10:00:00, without the fraction.
  const pt::ptime summerUtc(boost::gregorian::date(2024, 7, 1), pt::hours(10) + pt::milliseconds(500));
  EXPECT_EQ(convertUTCToLocalTime(summerUtc), summerUtc + pt::hours(2));                          // fraction kept
  EXPECT_EQ(convertLocalTimeToUTC(summerUtc + pt::hours(2)), summerUtc - pt::milliseconds(500));  // whole seconds
  const pt::ptime winterUtc(boost::gregorian::date(2024, 1, 1), pt::hours(10));
  // In January the difference is one hour, so a fixed offset could not satisfy both halves of the
  // test.
  EXPECT_EQ(convertLocalTimeToUTC(convertUTCToLocalTime(winterUtc)), winterUtc);

  // An unset time passes through unchanged in both directions, while a time before 1970 or an
  // infinite one throws.
  EXPECT_TRUE(convertUTCToLocalTime(pt::ptime(pt::not_a_date_time)).is_not_a_date_time());
  EXPECT_TRUE(convertLocalTimeToUTC(pt::ptime(pt::not_a_date_time)).is_not_a_date_time());
  EXPECT_THROW(convertUTCToLocalTime(pt::ptime(boost::gregorian::date(1969, 12, 31))), std::out_of_range);
  EXPECT_THROW(convertLocalTimeToUTC(pt::ptime(pt::pos_infin)), std::out_of_range);
}

TEST(MessageIdTest, IdentifiersCarryTheirArgumentsInOrder) {
  // A null text becomes an empty string argument, so the message can still be formatted.
  const msg::KVAPP_BUILTINS_XML_READ_ERROR fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.component(), "kvapp_builtins:kvapp_builtins");
  EXPECT_EQ(fromNull.key(), "KVAPP_BUILTINS_XML_READ_ERROR");
  EXPECT_EQ(fromNull.arguments(), (std::vector<resource_core::BaseMsgID::Argument>{std::string()}));

  const msg::KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR extract(u"/p/app.kvappinstall", u"/dest");
  EXPECT_EQ(extract.key(), "KVAPP_BUILTINS_EXTRACT_FAILED_INTERNAL_ERROR");
  // The package comes first and the destination second; the catalog text relies on that order.
  EXPECT_EQ(extract.arguments(), (std::vector<resource_core::BaseMsgID::Argument>{
                                     std::u16string(u"/p/app.kvappinstall"), std::u16string(u"/dest")}));
  EXPECT_TRUE(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR().arguments().empty());

  // Every identifier has its text in the shipped catalog.
  const msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR internal;
  const msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION validation;
  const msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_INTERNAL_ERROR properties;
  const msg::KVAPP_BUILTINS_INVALID_PACKAGE_ERROR invalid("p");
  for (const resource_core::BaseMsgID* id : std::initializer_list<const resource_core::BaseMsgID*>{
           &fromNull, &extract, &internal, &validation, &properties, &invalid}) {
    // A text that still holds the component's prefix is taken as a sign that the catalog has no
    // entry for the identifier.
    EXPECT_THAT(catalogText(*id), ::testing::Not(::testing::HasSubstr("kvapp_builtins:"))) << id->key();
  }
}

TEST(SchemaTest, EmbeddedSchemaDeclaresTheManifestNamespace) {
  // Namespace and schema must name the same base, or documents that the serializer writes itself
  // would not pass its own schema. The default base is expected here, so the setting has to be
  // unset in this run.
  EXPECT_EQ(std::u16string(AppManifestSerializer::NAMESPACE), u16(kSchemaBase + "/korven/app/2012/appProperties"));
  const std::string schema = AppManifestSerializer::SCHEMA;
  EXPECT_TRUE(schema.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"));
  EXPECT_THAT(schema, ::testing::HasSubstr("targetNamespace=\"" + kSchemaBase + "/korven/app/2012/appProperties\""));
  EXPECT_THAT(schema, ::testing::HasSubstr("blockDefault=\"#all\""));
}

// The schema base is read once per process, so a child run of this test checks another value.
TEST(SchemaTest, SettingSetsTheNamespace) {
  const char* setting = std::getenv("KORVEN_APP_SCHEMA_BASE");
  // Without the setting this is the parent run. It starts its own executable again with the
  // setting in place and the filter narrowed to this test; the child skips this block and does the
  // real checks. Exit status 0 means that they passed.
  if (setting == nullptr) {
    const std::string self = stdfs::read_symlink("/proc/self/exe").string();
    const std::string command = "KORVEN_APP_SCHEMA_BASE=urn:example:apps '" + self +
                                "' --gtest_filter=SchemaTest.SettingSetsTheNamespace > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return;
  }
  EXPECT_EQ(std::u16string(AppManifestSerializer::NAMESPACE), u"urn:example:apps/korven/app/2012/appProperties");
  const std::string saved = savedText(sampleManifest());
  EXPECT_THAT(saved, ::testing::HasSubstr("xmlns=\"urn:example:apps/korven/app/2012/appProperties\""));
  AppManifest loaded;
  std::istringstream in(saved);
  opc::StdIStreamAdaptor stream(in);
  // Loading what was saved shows that the schema follows the setting as well as the written
  // namespace does.
  AppManifestSerializer().load(stream, loaded);
  EXPECT_EQ(loaded.GUID, sampleManifest().GUID);
}

}  // namespace
}  // namespace appbundle_test
