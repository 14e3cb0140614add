/*
 * Tests how JSON text becomes an InstallerOptions value: which keys and spellings are accepted,
 * which member a key sets, and what a refused text raises. Tables of texts go through
 * deserializeInstallerOptionsJsonString, and countSetMembers shows that no further member was
 * touched. Failures come in two kinds: text that is not one complete JSON document raises a
 * ParserException with a code and position, while well-formed JSON with an unsuitable value raises
 * a plain std::runtime_error. The last test hands Value objects straight to deserialize and so
 * leaves out the parsing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/pkgtools/InstallerOptions.h"
#include "installer/repo/config/ParserException.h"

namespace install::kpm {
namespace {

using Path = InstallerOptions::Path;

// Each accepted value of every key, with the member it must set.
struct AcceptedCase {
  const char* json;
  // Looks at one member only; that nothing else was set is checked by countSetMembers. The
  // installerContext rows compare the numbers 0 and 1 and not enumerators, so renumbering that
  // enum fails here.
  std::function<bool(const InstallerOptions&)> holds;
};

const AcceptedCase kAcceptedCases[] = {
    {R"({"dependencyInstallPolicy":"AcceptMissing"})",
     [](const auto& o) { return o.dependencyInstallPolicy == DependencyInstallPolicy::AcceptMissing; }},
    {R"({"dependencyInstallPolicy":"Warning"})",
     [](const auto& o) { return o.dependencyInstallPolicy == DependencyInstallPolicy::Warning; }},
    {R"({"dependencyInstallPolicy":"Error"})",
     [](const auto& o) { return o.dependencyInstallPolicy == DependencyInstallPolicy::Error; }},
    {R"({"dependencyInstallPolicy":"Automatic"})",
     [](const auto& o) { return o.dependencyInstallPolicy == DependencyInstallPolicy::Automatic; }},
    {R"({"releaseStatus":"Release"})", [](const auto& o) { return o.releaseStatus == ReleaseStatus::Release; }},
    {R"({"releaseStatus":"Prerelease"})", [](const auto& o) { return o.releaseStatus == ReleaseStatus::Prerelease; }},
    {R"({"releaseStatus":"Development"})", [](const auto& o) { return o.releaseStatus == ReleaseStatus::Development; }},
    {R"({"installDoc":true})", [](const auto& o) { return o.installDoc == true; }},
    {R"({"isDownloadOnly":false})", [](const auto& o) { return o.isDownloadOnly == false; }},
    {R"({"release":"R2023bU5"})", [](const auto& o) { return o.release == KORVENRelease(2023, ReleaseSuffix::b, 5); }},
    {R"({"installPath":"/opt//korven/"})", [](const auto& o) { return o.installPath == Path(u"/opt/korven"); }},
    {R"({"installPath":""})", [](const auto& o) { return o.installPath.has_value() && o.installPath->empty(); }},
    {R"({"archivesPath":"/a"})", [](const auto& o) { return o.archivesPath == Path(u"/a"); }},
    {R"({"korvenRootPath":"/k/\u00e9"})", [](const auto& o) { return o.korvenRootPath == Path(u"/k/\u00e9"); }},
    {R"({"installTargetsToAuxiliaryLocation":"Always"})",
     [](const auto& o) { return o.installTargetsToAuxiliaryLocation == InstallToAuxiliaryLocationPolicy::Always; }},
    {R"({"installTargetsToAuxiliaryLocation":"Fallback"})",
     [](const auto& o) { return o.installTargetsToAuxiliaryLocation == InstallToAuxiliaryLocationPolicy::Fallback; }},
    {R"({"installTargetsToAuxiliaryLocation":"Never"})",
     [](const auto& o) { return o.installTargetsToAuxiliaryLocation == InstallToAuxiliaryLocationPolicy::Never; }},
    {R"({"installGpu":"Include"})", [](const auto& o) { return o.installGpu == GpuFlag::Include; }},
    {R"({"installGpu":"Omit"})", [](const auto& o) { return o.installGpu == GpuFlag::Omit; }},
    {R"({"installJre":"Include"})", [](const auto& o) { return o.installJre == JreFlag::Include; }},
    {R"({"installJre":"Omit"})", [](const auto& o) { return o.installJre == JreFlag::Omit; }},
    {R"({"installerContext":"CommandLineStandalone"})",
     [](const auto& o) { return o.installerContext && static_cast<int>(*o.installerContext) == 0; }},
    {R"({"installerContext":"InKORVEN"})",
     [](const auto& o) { return o.installerContext && static_cast<int>(*o.installerContext) == 1; }},
    {R"({"inputFilePath":"in.txt"})", [](const auto& o) { return o.inputFilePath == Path(u"in.txt"); }},
    {R"({"platforms":["win64","TUXAMD64","win64"]})",
     [](const auto& o) {
       // Order and duplicates are kept, so win64 appears both first and last. Platform names
       // ignore case, unlike the policy and flag spellings.
       return o.platforms == std::vector<Platform>{Platform("win64"), Platform("tuxamd64"), Platform("win64")};
     }},
    {R"({"platforms":[]})", [](const auto& o) { return !o.platforms.has_value(); }},
    {R"({"repoType":"custom"})", [](const auto& o) { return o.repoType == "custom"; }},
    {R"({"repoBaseURL":"https://r.example/x"})", [](const auto& o) { return o.repoBaseURL == "https://r.example/x"; }},
    {R"({"repoID":""})", [](const auto& o) { return o.repoID == ""; }},
    {R"({"repoAccessToken":"t\u00e9"})", [](const auto& o) { return o.repoAccessToken == "t\xc3\xa9"; }},
    {R"({"decoupledAppBundlePath":"/b"})", [](const auto& o) { return o.decoupledAppBundlePath == Path(u"/b"); }},
    {R"({"isDecoupledInstallation":true})", [](const auto& o) { return o.isDecoupledInstallation == true; }},
    {R"({"isListOnly":true})", [](const auto& o) { return o.isListOnly == true; }},
};

// How many members hold a value.
int countSetMembers(const InstallerOptions& o) {
  // Each has_value adds 1 or 0, and a member holding false or an empty string still counts. A
  // member added to InstallerOptions must be added here too, or a key that sets it by mistake goes
  // unnoticed.
  return o.dependencyInstallPolicy.has_value() + o.releaseStatus.has_value() + o.installDoc.has_value() +
         o.isDownloadOnly.has_value() + o.release.has_value() + o.installPath.has_value() + o.archivesPath.has_value() +
         o.korvenRootPath.has_value() + o.installTargetsToAuxiliaryLocation.has_value() + o.installGpu.has_value() +
         o.installJre.has_value() + o.installerContext.has_value() + o.inputFilePath.has_value() +
         o.platforms.has_value() + o.repoType.has_value() + o.repoBaseURL.has_value() + o.repoID.has_value() +
         o.repoAccessToken.has_value() + o.decoupledAppBundlePath.has_value() + o.isDecoupledInstallation.has_value() +
         o.isListOnly.has_value();
}

TEST(InstallerOptions, EachKeySetsOnlyItsMember) {
  for (const AcceptedCase& c : kAcceptedCases) {
    SCOPED_TRACE(c.json);
    const InstallerOptions options = deserializeInstallerOptionsJsonString(c.json);
    EXPECT_TRUE(c.holds(options));
    // The row without any set member is recognised by its text, so another accepted text
    // containing "[]" would also be expected to set nothing.
    const bool emptyArray = std::string(c.json).find("[]") != std::string::npos;
    EXPECT_EQ(countSetMembers(options), emptyArray ? 0 : 1);
  }
}

TEST(InstallerOptions, EmptyNullMiscasedAndUnknownKeysLeaveEveryMemberEmpty) {
  // A null value is treated like an absent key. Keys are matched with case, so "InstallPath" and
  // "installpath" are merely unknown, and unknown keys are ignored whatever their value.
  for (const char* json : {"{}", R"({"installPath":null,"release":null,"platforms":null})",
                           R"({"InstallPath":"/x","installpath":"/y","unknown":1})"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(countSetMembers(deserializeInstallerOptionsJsonString(json)), 0);
  }
}

TEST(InstallerOptions, CopyIsIndependentOfItsSource) {
  InstallerOptions original = deserializeInstallerOptionsJsonString(R"({"platforms":["win64"],"repoID":"a"})");
  const InstallerOptions copy = original;
  // The JSON above sets platforms, which makes the dereference valid. If the copy shared its
  // storage, it would report two entries below instead of one.
  original.platforms->push_back(Platform("osxarm64"));
  original.repoID = "b";
  EXPECT_EQ(copy.platforms->size(), 1u);
  EXPECT_EQ(copy.repoID, "a");
}

struct RefusedCase {
  const char* json;
  // The complete what() text, compared character by character, so any change of wording or spacing
  // fails.
  const char* message;
};

// A value of the wrong JSON kind gives an "Expected ..." message, and an unknown spelling gives an
// "Invalid ..." one. Policies and flags echo the refused text untrimmed, so " Warning" leaves two
// blanks after the colon, whereas releases, platforms and the release status append a fixed
// reason. A null platforms key is accepted, but null inside the array is not. In the row with
// "installJre2", the null and the unknown key are passed over and the error comes from
// installerContext.
const RefusedCase kRefusedCases[] = {
    {"[]", "Expected JSON object for InstallerOptions"},
    {R"("text")", "Expected JSON object for InstallerOptions"},
    {R"({"dependencyInstallPolicy":1})", "Expected string type for DependencyInstallPolicy in JSON"},
    {R"({"dependencyInstallPolicy":"warning"})", "Invalid DependencyInstallPolicy value: warning"},
    {R"({"dependencyInstallPolicy":" Warning"})", "Invalid DependencyInstallPolicy value:  Warning"},
    {R"({"releaseStatus":true})", "Expected string type for ReleaseStatus in JSON"},
    {R"({"releaseStatus":"release"})", "Invalid ReleaseStatus value: Unrecognised release status."},
    {R"({"installDoc":"true"})", "Expected boolean type in JSON"},
    {R"({"isDownloadOnly":1})", "Expected boolean type in JSON"},
    {R"({"release":2024})", "Expected string type for KORVENRelease in JSON"},
    {R"({"release":"2024a"})", "Invalid KORVENRelease value: Invalid KORVEN Release"},
    {R"({"installPath":5})", "Expected string type for path in JSON"},
    {R"({"archivesPath":[]})", "Expected string type for path in JSON"},
    {R"({"korvenRootPath":false})", "Expected string type for path in JSON"},
    {R"({"installTargetsToAuxiliaryLocation":0})", "Expected string type for InstallToAuxiliaryLocationPolicy in JSON"},
    {R"({"installTargetsToAuxiliaryLocation":"never"})", "Invalid InstallToAuxiliaryLocationPolicy value: never"},
    {R"({"installGpu":{}})", "Expected string type for GPU flag in JSON"},
    {R"({"installGpu":"Omit "})", "Invalid GPU flag value: Omit "},
    {R"({"installJre":null,"installJre2":1,"installerContext":1})",
     "Expected string type for InstallerContext in JSON"},
    {R"({"installJre":2})", "Expected string type for JRE flag in JSON"},
    {R"({"installJre":"0"})", "Invalid JRE flag value: 0"},
    {R"({"installerContext":"inKORVEN"})", "Invalid InstallerContext value: inKORVEN"},
    {R"({"inputFilePath":1})", "Expected string type for path in JSON"},
    {R"({"platforms":"win64"})", "Expected array type for Platform vector in JSON"},
    {R"({"platforms":["win64",null]})", "Expected string type for Platform in JSON"},
    {R"({"platforms":["win32"]})", "Invalid platform string: Unrecognized Platform"},
    {R"({"repoType":1})", "Expected string type in JSON"},
    {R"({"repoBaseURL":null,"repoID":2})", "Expected string type in JSON"},
    {R"({"repoAccessToken":[]})", "Expected string type in JSON"},
    {R"({"decoupledAppBundlePath":true})", "Expected string type for path in JSON"},
    {R"({"isDecoupledInstallation":"yes"})", "Expected boolean type in JSON"},
    {R"({"isListOnly":0})", "Expected boolean type in JSON"},
    // The first bad member in member order wins, whatever the order in the text.
    {R"({"installerContext":1,"releaseStatus":"x"})", "Invalid ReleaseStatus value: Unrecognised release status."},
};

TEST(InstallerOptions, BadValuesAreRefusedWithTheirMessage) {
  for (const RefusedCase& c : kRefusedCases) {
    SCOPED_TRACE(c.json);
    try {
      deserializeInstallerOptionsJsonString(c.json);
      // Reached only when the text was accepted. ADD_FAILURE does not leave the function, so the
      // remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // typeid on a polymorphic reference gives the dynamic type. The handler would also catch
      // classes derived from std::runtime_error, and this check refuses them.
      EXPECT_EQ(typeid(e), typeid(std::runtime_error));
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(InstallerOptions, JsonTextMustFillTheWholeText) {
  struct TextCase {
    const char* text;
    foundation::json::ParseResult code;
    std::uint64_t line;
    std::uint64_t column;
  };
  // Lines and columns count from 1. A blank before the document is refused at column 1, and even a
  // final line break is refused, at column 3 right after "{}". In the third row the first object
  // takes 14 characters, so the second brace stands at column 15. The last text ends after 10
  // characters, and the error is placed one past them, at column 11.
  const TextCase cases[] = {
      {R"( {})", 8, 1, 1},
      {"{}\n", 0, 1, 3},
      {R"({"repoID":"a"}{})", 0, 1, 15},
      {R"({"repoID":)", 19, 1, 11},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      deserializeInstallerOptionsJsonString(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const foundation::json::ParserException& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.column(), c.column);
    }
  }
  // Blanks and line breaks are accepted between the tokens inside the braces, in contrast to those
  // outside them in the table above.
  const InstallerOptions spaced =
      deserializeInstallerOptionsJsonString("{ \"repoID\" :\n \"a\" ,\n\"isListOnly\":true}");
  EXPECT_EQ(spaced.repoID, "a");
  EXPECT_EQ(spaced.isListOnly, true);
}

TEST(InstallerOptions, HostileTextGivesParserExceptionsWithoutTheToken) {
  struct Case {
    // Used for the trace in place of the text, which in one row is more than 50,000 characters
    // long.
    const char* name;
    std::string text;
    foundation::json::ParseResult code;
  };
  // In the second row the raw literal passes \x to the parser as two characters, and JSON has no
  // such escape. The last row opens 50,000 arrays and closes none; it must end in an ordinary
  // ParserException, where unlimited recursion for each level could exhaust the stack.
  const Case cases[] = {
      {"syntax error after the token", R"({"repoAccessToken":"S3CRET" x})", 17},
      {"bad escape in the token", R"({"repoAccessToken":"S3CRET\x"})", 6},
      {"text after the document", R"({"repoAccessToken":"S3CRET"}{})", 0},
      {"nested 50,000 levels", R"({"repoAccessToken":"S3CRET","a":)" + std::string(50'000, '['), 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      deserializeInstallerOptionsJsonString(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const foundation::json::ParserException& e) {
      EXPECT_EQ(e.code(), c.code);
      // The token stands before the point of failure in each text, so a message that quoted the
      // text leading up to the error would contain it. The streamed what() appears only if the
      // check fails.
      EXPECT_EQ(std::string(e.what()).find("S3CRET"), std::string::npos) << e.what();
    }
  }
}

TEST(InstallerOptions, DeserializeRefusesAValueOfAnotherKind) {
  // A default-constructed Value is not an object and is refused like "[]" in the table of refused
  // texts, while an empty object is valid and sets nothing.
  EXPECT_THROW(deserialize(foundation::json::Value()), std::runtime_error);
  EXPECT_EQ(countSetMembers(deserialize(foundation::json::Value(foundation::json::Object{}))), 0);
}

}  // namespace
}  // namespace install::kpm
