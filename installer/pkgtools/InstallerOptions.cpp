/*
 * Fills an InstallerOptions record from JSON. The text form is parsed first; then a fixed list of
 * keys is walked, where readMember skips absent and null values and hands the rest to a reader
 * suited to the member. Readers check the JSON type before converting and report a wrong type or
 * an unknown text as std::runtime_error. The first failure ends the call, so the caller never
 * receives a partly filled record.
 */
#include "installer/pkgtools/InstallerOptions.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "installer/repo/config/JsonTextReader.h"
#include "qvi18n/i18n.h"

namespace install::kpm {

namespace {

using foundation::json::Value;

// This key and the next are each used twice, for reading the member and for telling the parser
// what to mask. Sharing the constants keeps the two uses from drifting apart, which would let the
// value show in an error excerpt.
constexpr char kRepoAccessTokenKey[] = "repoAccessToken";
constexpr char kRepoBaseUrlKey[] = "repoBaseURL";

// N must equal the number of texts: a larger N leaves empty entries at the end, and an empty JSON
// string would match one of them.
template <class Enum, std::size_t N>
struct EnumTexts {
  const char* typeText;
  std::array<std::string_view, N> texts;  // indexed by the enumerator's value
};

// The order must follow the enumerators' values: "Error" stands at index 2, and
// DependencyInstallPolicy::Error is 2. A text inserted in the middle would silently shift the
// meaning of those after it.
constexpr EnumTexts<DependencyInstallPolicy, 4> kDependencyInstallPolicyTexts{
    "DependencyInstallPolicy", {"AcceptMissing", "Warning", "Error", "Automatic"}};
constexpr EnumTexts<InstallToAuxiliaryLocationPolicy, 3> kAuxiliaryLocationPolicyTexts{
    "InstallToAuxiliaryLocationPolicy", {"Always", "Fallback", "Never"}};
constexpr EnumTexts<GpuFlag, 2> kGpuFlagTexts{"GPU flag", {"Include", "Omit"}};
constexpr EnumTexts<JreFlag, 2> kJreFlagTexts{"JRE flag", {"Include", "Omit"}};
constexpr EnumTexts<InstallerContext, 2> kInstallerContextTexts{"InstallerContext",
                                                                {"CommandLineStandalone", "InKORVEN"}};

// Returns a reference into `value`, not a copy, so the result must not outlive the JSON value.
const std::string& requireString(const Value& value, const std::string& message) {
  if (!value.is<std::string>()) {
    throw std::runtime_error(message);
  }
  return value.as<std::string>();
}

// Strict about the type: the JSON string "true" is refused, not converted.
bool readBool(const Value& value) {
  if (!value.is<bool>()) {
    throw std::runtime_error("Expected boolean type in JSON");
  }
  return value.as<bool>();
}

std::string readString(const Value& value) { return requireString(value, "Expected string type in JSON"); }

InstallerOptions::Path readPath(const Value& value) {
  const std::u16string text = fl::i18n::to_ustring(requireString(value, "Expected string type for path in JSON"));
  // An empty string gives a path that is set but empty, which differs from an absent key, where
  // the member itself stays empty. The conversion to native form is skipped for it.
  if (text.empty()) {
    return InstallerOptions::Path();
  }
  return InstallerOptions::Path(fl::filesystem::detail::make_native_form(text, true));
}

template <class Enum, std::size_t N>
Enum readEnum(const Value& value, const EnumTexts<Enum, N>& table) {
  const std::string& text =
      requireString(value, std::string("Expected string type for ") + table.typeText + " in JSON");
  for (std::size_t index = 0; index < N; ++index) {
    // The match is exact and case-sensitive: "Fallback" is found at index 1 and becomes
    // InstallToAuxiliaryLocationPolicy::Fallback, while "fallback" runs through the loop and
    // throws.
    if (table.texts[index] == text) {
      return static_cast<Enum>(index);
    }
  }
  throw std::runtime_error(std::string("Invalid ") + table.typeText + " value: " + text);
}

// Maps by name without an EnumTexts table, so it does not depend on the numeric values of
// ReleaseStatus.
ReleaseStatus releaseStatusFromText(const std::string& text) {
  if (text == "Release") return ReleaseStatus::Release;
  if (text == "Prerelease") return ReleaseStatus::Prerelease;
  if (text == "Development") return ReleaseStatus::Development;
  throw std::logic_error("Unrecognised release status.");
}

ReleaseStatus readReleaseStatus(const Value& value) {
  const std::string& text = requireString(value, "Expected string type for ReleaseStatus in JSON");
  try {
    return releaseStatusFromText(text);
  } catch (const std::logic_error& e) {
    // Gives this error the same type as the other readers' errors. The text "Beta" yields "Invalid
    // ReleaseStatus value: Unrecognised release status.", without quoting the input.
    throw std::runtime_error(std::string("Invalid ReleaseStatus value: ") + e.what());
  }
}

// Runs `parse` and rewraps what it throws: a standard exception as `invalidPrefix` + what(), anything else as
// `unknownMessage`.
template <class Parse>
auto parseWrapped(Parse parse, const char* invalidPrefix, const char* unknownMessage) {
  try {
    return parse();
  } catch (const std::exception& e) {
    throw std::runtime_error(invalidPrefix + std::string(e.what()));
  } catch (...) {
    throw std::runtime_error(unknownMessage);
  }
}

KORVENRelease readRelease(const Value& value) {
  const std::string& text = requireString(value, "Expected string type for KORVENRelease in JSON");
  // The constructor call sits in a lambda so that it runs inside parseWrapped's try block; an
  // object built beforehand would throw past the rewrapping.
  return parseWrapped([&] { return KORVENRelease(text); },
                      "Invalid KORVENRelease value: ", "Unknown error parsing KORVENRelease");
}

// An empty array gives no value, so the member stays empty.
std::optional<std::vector<Platform>> readPlatforms(const Value& value) {
  if (!value.is<foundation::json::Array>()) {
    throw std::runtime_error("Expected array type for Platform vector in JSON");
  }
  std::vector<Platform> platforms;
  // One bad element fails the whole list. Order and duplicates are kept as given.
  for (const Value& element : value.as<foundation::json::Array>()) {
    const std::string& text = requireString(element, "Expected string type for Platform in JSON");
    platforms.push_back(
        parseWrapped([&] { return Platform(text); }, "Invalid platform string: ", "Unknown error parsing Platform"));
  }
  if (platforms.empty()) {
    return std::nullopt;
  }
  return platforms;
}

// Reads `key` of `object` into `member` unless it is absent or null.
template <class T, class Reader>
void readMember(const Value& object, const std::string& key, std::optional<T>& member, Reader read) {
  // A missing key reads as Undefined, which is how absence is told apart from a value of the wrong
  // type; the latter goes on to the reader and throws.
  const Value& found = object[key];
  if (found.is<foundation::json::Undefined>() || found.is<foundation::json::Null>()) {
    return;
  }
  // Assigned only after the reader returns, so a throwing reader leaves the member as it was.
  member = read(found);
}

template <class Enum, std::size_t N>
auto enumReader(const EnumTexts<Enum, N>& table) {
  // Captures the table by reference, which holds because the tables passed in are namespace-scope
  // constants; a temporary table would dangle once this function returned.
  return [&table](const Value& value) { return readEnum(value, table); };
}

}  // namespace

InstallerOptions deserialize(const Value& value) {
  // Tested before any key is looked up. A top-level null is refused here, although a null member
  // is merely skipped.
  if (!value.is<foundation::json::Object>()) {
    throw std::runtime_error("Expected JSON object for InstallerOptions");
  }
  InstallerOptions options;
  // The order of these calls decides which problem is reported when several values are bad: a
  // wrong releaseStatus hides a wrong platforms. A new member belongs at its place in the struct's
  // order, which the header promises.
  readMember(value, "dependencyInstallPolicy", options.dependencyInstallPolicy,
             enumReader(kDependencyInstallPolicyTexts));
  readMember(value, "releaseStatus", options.releaseStatus, readReleaseStatus);
  readMember(value, "installDoc", options.installDoc, readBool);
  readMember(value, "isDownloadOnly", options.isDownloadOnly, readBool);
  readMember(value, "release", options.release, readRelease);
  readMember(value, "installPath", options.installPath, readPath);
  readMember(value, "archivesPath", options.archivesPath, readPath);
  readMember(value, "korvenRootPath", options.korvenRootPath, readPath);
  readMember(value, "installTargetsToAuxiliaryLocation", options.installTargetsToAuxiliaryLocation,
             enumReader(kAuxiliaryLocationPolicyTexts));
  readMember(value, "installGpu", options.installGpu, enumReader(kGpuFlagTexts));
  readMember(value, "installJre", options.installJre, enumReader(kJreFlagTexts));
  readMember(value, "installerContext", options.installerContext, enumReader(kInstallerContextTexts));
  readMember(value, "inputFilePath", options.inputFilePath, readPath);
  readMember(value, "platforms", options.platforms, readPlatforms);
  readMember(value, "repoType", options.repoType, readString);
  readMember(value, kRepoBaseUrlKey, options.repoBaseURL, readString);
  readMember(value, "repoID", options.repoID, readString);
  readMember(value, kRepoAccessTokenKey, options.repoAccessToken, readString);
  readMember(value, "decoupledAppBundlePath", options.decoupledAppBundlePath, readPath);
  readMember(value, "isDecoupledInstallation", options.isDecoupledInstallation, readBool);
  readMember(value, "isListOnly", options.isListOnly, readBool);
  return options;
}

InstallerOptions deserializeInstallerOptionsJsonString(const std::string& text) {
  // Parsing finishes before any member is read, so malformed text is reported ahead of a wrong
  // member. The parsed value lives until the end of this statement, which keeps the readers'
  // references into it valid while the options are filled.
  return deserialize(foundation::json::parseUnpadded(text, false, {kRepoAccessTokenKey}, {kRepoBaseUrlKey}));
}

}  // namespace install::kpm
