/*
 * Compares the JSON made by ResourceInformation with expected documents. settingsMetadata and
 * schemaMetadata supply the records, jsonCases combines them with the two omit flags, and
 * JsonForms runs every row. Both sides become JsonCpp values before the comparison, so key order
 * and white space in the expected texts do not matter. The remaining tests cover an empty file
 * name, a non-ASCII folder, the updated flag and a state outside the enumeration.
 */
#include "hookpoints/ResourceInformation.h"

#include "hookpoints/tests/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace regfwkdatastructures {
namespace {

using foundation::json::Array;
using foundation::json::Object;
using hookpoints::testing::parseDocument;
using hookpoints::testing::toDocument;

// The contents mix a number, an array and a bool, and the theme property nests a further object,
// so conversion below the top level is tested too. 2.5 is exact in binary and compares equal to
// the parsed text without a tolerance.
ResourceMetadata settingsMetadata() {
  return ResourceMetadata("settings.json", "toolboxSettings",
                          Object{{"version", 2.5}, {"names", Array{"a", "b"}}, {"enabled", true}},
                          {{"icon", "icons/main.png"}}, {{"theme", Object{{"color", "dark"}}}});
}

// The counterpart to settingsMetadata: null contents, no references and a subscription. Null
// contents must appear in the JSON as null, not vanish.
ResourceMetadata schemaMetadata() {
  ResourceMetadata metadata("schema.xml", "toolboxSchema", nullptr, {}, {});
  metadata.subscribedResourceName = "toolboxSettings";
  return metadata;
}

// The document is the complete expected output, so a key that should have been omitted fails the
// comparison just as a missing one does.
struct JsonCase {
  const char* label;
  std::vector<ResourceMetadata> metadata;
  bool omitUpdateInfo;
  bool omitReferences;
  std::string document;
};

// The table is a local static built on the first call, so it does not depend on the initialization
// order of globals in other source files, and the returned reference stays valid for the rest of
// the run.
const std::vector<JsonCase>& jsonCases() {
  // The rows follow the three layouts of toJson: no record, one flattened record, and an array. A
  // subscription that was never set still appears as an empty string unless update info is
  // omitted. The last row drops the references but keeps the subscriptions, which shows that the
  // flags work independently.
  static const std::vector<JsonCase> cases{
      {"no metadata",
       {},
       false,
       false,
       R"({"rootFolder": "/opt/res/tb", "updated": true, "resourceState": "enabled"})"},
      {"no metadata without update info",
       {},
       true,
       false,
       R"({"rootFolder": "/opt/res/tb", "resourceState": "enabled"})"},
      {"one record side by side", {settingsMetadata()}, false, false, R"({
         "rootFolder": "/opt/res/tb", "updated": true, "resourceState": "enabled",
         "fileName": "settings.json", "resourceName": "toolboxSettings",
         "resourcesFile": "/opt/res/tb/resources/settings.json",
         "resourcesFileContents": {"enabled": true, "names": ["a", "b"], "version": 2.5},
         "referencedFiles": {"icon": "icons/main.png"},
         "referencedProperties": {"theme": {"color": "dark"}},
         "subscribedResourceName": ""})"},
      {"one record without references or update info", {settingsMetadata()}, true, true, R"({
         "rootFolder": "/opt/res/tb", "resourceState": "enabled",
         "fileName": "settings.json", "resourceName": "toolboxSettings",
         "resourcesFile": "/opt/res/tb/resources/settings.json",
         "resourcesFileContents": {"enabled": true, "names": ["a", "b"], "version": 2.5}})"},
      {"two records in an array", {settingsMetadata(), schemaMetadata()}, false, true, R"({
         "rootFolder": "/opt/res/tb", "updated": true, "resourceState": "enabled",
         "resourceMetadatas": [
           {"fileName": "settings.json", "resourceName": "toolboxSettings",
            "resourcesFile": "/opt/res/tb/resources/settings.json",
            "resourcesFileContents": {"enabled": true, "names": ["a", "b"], "version": 2.5},
            "subscribedResourceName": ""},
           {"fileName": "schema.xml", "resourceName": "toolboxSchema",
            "resourcesFile": "/opt/res/tb/resources/schema.xml",
            "resourcesFileContents": null, "subscribedResourceName": "toolboxSettings"}]})"},
  };
  return cases;
}

TEST(ResourceInformationTest, JsonForms) {
  for (const JsonCase& c : jsonCases()) {
    SCOPED_TRACE(c.label);
    // The updated flag is true in every case, so a missing "updated" key can only come from
    // omitUpdateInfo.
    const ResourceInformation information(fl::filesystem::upath(u"/opt/res/tb"), ResourceState::enabled, c.metadata,
                                          true);
    EXPECT_EQ(toDocument(information.toJson(c.omitUpdateInfo, c.omitReferences)), parseDocument(c.document));
  }
}

// "resourcesFile" must end at the resources folder without a trailing slash. The accented letter
// checks the conversion of the root path to UTF-8. The record is passed in directly and does not
// belong to the object's own list, which is empty; the method needs just the root folder from the
// object.
TEST(ResourceInformationTest, EmptyFileNameNamesTheResourcesFolder) {
  const ResourceInformation information(fl::filesystem::upath(u"/opt/r\u00e9s"), ResourceState::registered, {}, false);
  const hookpoints::JsonObject json =
      information.constructResourceMetadataJson(ResourceMetadata("", "empty", "text", {}, {}), true, true);
  EXPECT_EQ(toDocument(json), parseDocument(R"({"fileName": "", "resourceName": "empty",
      "resourcesFile": "/opt/r\u00e9s/resources", "resourcesFileContents": "text"})"));
}

// The value 7 has no state text, yet the "resourceState" key must still be written, with an empty
// string. The changed flag is checked both through its getter and in the JSON.
TEST(ResourceInformationTest, UpdatedFlagAndStateText) {
  ResourceInformation information(fl::filesystem::upath(u"/r"), static_cast<ResourceState>(7), {}, false);
  EXPECT_FALSE(information.isUpdated());
  information.setUpdated(true);
  EXPECT_TRUE(information.isUpdated());
  EXPECT_EQ(toDocument(information.toJson(false, false)),
            parseDocument(R"({"rootFolder": "/r", "updated": true, "resourceState": ""})"));
}

}  // namespace
}  // namespace regfwkdatastructures
