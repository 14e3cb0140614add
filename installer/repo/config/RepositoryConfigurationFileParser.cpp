/*
 * Turns a JSON file describing one repository into a RepositoryConfigurationData, throwing
 * std::runtime_error when a check fails. Control runs through path checks, a size-limited read and
 * a walk over the JSON tree, and m_fileName is set after the path checks because the later
 * messages quote it. The helpers in the unnamed namespace check a member's presence, type and
 * emptiness, which leaves parseJSON with the rules for particular values. The access token is
 * handled last and may name an environment variable instead of holding the token itself.
 */
#include "installer/repo/config/RepositoryConfigurationFileParser.h"

#include <stdexcept>

#include "installer/repo/config/JsonTextReader.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "support/AsciiCase.h"
#include "support/BoundedFileRead.h"
#include "support/UrlForMessages.h"

namespace install::repo_config_utils {
namespace {

using foundation::json::Object;
using foundation::json::Value;

constexpr char kConfigurationKey[] = "repository_configuration";
constexpr char kLayoutKey[] = "repository_layout";
constexpr char kAuthKey[] = "auth";
constexpr char kAccessTokenKey[] = "access_token";
constexpr char kUrlKey[] = "url";

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// The member `key` of `holder`, or null when the holder is no object, lacks it or holds null there.
const Value* findPresentMember(const Value& holder, const std::string& key) {
  // A holder of another type counts as lacking the key, so an array element such as 5 is reported
  // as a missing "name".
  if (!holder.is<Object>()) {
    return nullptr;
  }
  const Value& member = holder[key];
  return member.is<foundation::json::Undefined>() || member.is<foundation::json::Null>() ? nullptr : &member;
}

// Hands back a reference, not a copy, so use it only while holder is alive.
const Value& readRequiredMember(const std::string& fileName, const std::string& key, const Value& holder) {
  const Value* member = findPresentMember(holder, key);
  if (member == nullptr) {
    fail("Required field '" + key + "' is missing in " + fileName);
  }
  return *member;
}

// Checks run in the order missing, wrong type, empty. A number is refused, not converted to text.
std::string readRequiredString(const std::string& fileName, const std::string& key, const Value& holder,
                               bool emptyForbidden) {
  const Value& member = readRequiredMember(fileName, key, holder);
  if (!member.is<std::string>()) {
    fail("Invalid data type for field '" + key + "' in " + fileName);
  }
  const std::string& text = member.as<std::string>();
  if (emptyForbidden && text.empty()) {
    fail("Required field '" + key + "' cannot be empty in " + fileName);
  }
  return text;
}

// Returns a copy, so the caller can wrap it in a Value of its own and pass that to these helpers
// as the next holder.
Object readRequiredObject(const std::string& fileName, const std::string& key, const Value& holder) {
  const Value& member = readRequiredMember(fileName, key, holder);
  if (!member.is<Object>()) {
    fail("Invalid data type for field '" + key + "' in " + fileName);
  }
  return member.as<Object>();
}

}  // namespace

RepositoryConfigurationData RepositoryConfigurationFileParser::parse(const Path& path) {
  validate(path);
  // Must come before the read and the parse, whose messages use this name. validate runs earlier
  // and therefore quotes the full path instead.
  m_fileName = fl::i18n::to_string(fl::filesystem::detail::extract_filename(path.string()));
  const std::string contents = readFileContents(path);
  return parseJSON(contents);
}

void RepositoryConfigurationFileParser::validate(const Path& path) {
  const std::string pathText = fl::i18n::ustring_to_utf8(path.string());
  if (!fl::filesystem::exists(path)) {
    fail("Repository configuration file not found: " + pathText);
  }
  // The mask keeps only the file type bits, as the other bits of type() would upset the
  // comparison. Other special files get past this check and are reported by readFileContents.
  if ((fl::filesystem::status(path).type() & fl::filesystem::file_status::file_type_mask) ==
      fl::filesystem::file_status::directory_file) {
    fail("Path is a directory, not a file: " + pathText);
  }
  // The extension is compared without its dot.
  if (fl::i18n::to_string(fl::filesystem::detail::extract_extension(path.string())) != "json") {
    fail("File is not a JSON file: " + pathText);
  }
}

std::string RepositoryConfigurationFileParser::readFileContents(const Path& path) {
  // The file may change or vanish after validate, so failures to open or read it are handled here
  // again.
  const support::BoundedRead file = support::readFileBounded(
      fl::filesystem::detail::make_native_access_form_i18n(path.string()), kMaxConfigurationBytes);
  switch (file.failure) {
    case support::ReadFailure::None:
      break;
    case support::ReadFailure::NotRegularFile:
      // No break is needed after this call or those below, because fail never returns.
      fail("Not a regular file: " + m_fileName);
    case support::ReadFailure::TooLarge:
      fail("Repository configuration file larger than " + std::to_string(kMaxConfigurationBytes) +
           " bytes: " + m_fileName);
    default:
      fail("Cannot open or read the file: " + m_fileName);
  }
  if (file.content.empty()) {
    fail("Empty repository configuration file: " + m_fileName);
  }
  return file.content;
}

RepositoryConfigurationData RepositoryConfigurationFileParser::parseJSON(const std::string& text) {
  try {
    RepositoryConfigurationData data;
    const Value root = foundation::json::parse(text, false, {kAccessTokenKey}, {kUrlKey});
    if (!root.is<Object>()) {
      fail("Repository configuration must be a JSON object");
    }
    const Value& configurations = root[kConfigurationKey];
    // Only an absent key ends here; an explicit null goes on to the next check and is reported as
    // not being an array.
    if (configurations.is<foundation::json::Undefined>()) {
      fail(std::string("Missing required '") + kConfigurationKey + "' field in " + m_fileName);
    }
    if (!configurations.is<foundation::json::Array>()) {
      fail(std::string("'") + kConfigurationKey + "' must be an array in " + m_fileName);
    }
    const foundation::json::Array& elements = configurations.as<foundation::json::Array>();
    if (elements.empty()) {
      fail(std::string("'") + kConfigurationKey + "' array is empty in " + m_fileName);
    }
    if (elements.size() > 1) {
      fail("Only one repository configuration is supported. Found " + std::to_string(elements.size()) +
           " configurations in " + m_fileName);
    }
    // The two size checks above leave exactly one element, so front() is valid.
    const Value& repository = elements.front();

    data.setName(fl::i18n::to_ustring(readRequiredString(m_fileName, "name", repository, true)));

    const std::string url = readRequiredString(m_fileName, kUrlKey, repository, true);
    if (!isValidUrl(url)) {
      fail("Unsupported URL format in " + m_fileName + ": " + support::urlForMessages(url) +
           ". URL needs to start with http://, https:// or ftp://");
    }
    data.setUrl(fl::i18n::to_ustring(url));

    const std::string type = readRequiredString(m_fileName, "type", repository, true);
    if (!isValidRepositoryType(type)) {
      fail("Invalid repository type in " + m_fileName + ": " + type + ". Supported types: 'artifactory'");
    }
    // Stored as spelled in the file: "ARTIFACTORY" passes the check and stays in capitals, so code
    // comparing getType() must ignore case.
    data.setType(fl::i18n::to_ustring(type));

    // Indexing repository directly is fine here, since reading "name" has already failed for
    // anything but an object.
    if (repository[kLayoutKey].is<foundation::json::Undefined>()) {
      fail(std::string("Missing required '") + kLayoutKey + "' field in " + m_fileName + ".");
    }
    const Value layout(readRequiredObject(m_fileName, kLayoutKey, repository));
    data.setRepoFolderForType(
        kCalderwynProductsContentType,
        fl::i18n::to_ustring(readRequiredString(m_fileName, kCalderwynProductsContentType, layout, true)));

    // Authentication is optional only by leaving the key out. With "auth": null the code goes on,
    // and readRequiredObject reports the field as missing.
    if (repository[kAuthKey].is<foundation::json::Undefined>()) {
      return data;
    }
    const Value auth(readRequiredObject(m_fileName, kAuthKey, repository));
    const std::string authType = readRequiredString(m_fileName, "type", auth, true);
    // Unlike the repository type, this comparison is exact, so "Token" is refused.
    if (fl::i18n::to_ustring(authType) != u"token") {
      fail("Invalid authentication type in " + m_fileName + ": " + authType + ". Supported types: 'token'");
    }
    // Passing false lets an explicit "" through, which is stored as an empty token.
    data.setAccessToken(resolveAccessToken(readRequiredString(m_fileName, kAccessTokenKey, auth, false)));
    return data;
  } catch (const std::exception& error) {
    // Failures raised by fail above also land here, giving for example "JSON parsing error:
    // Required field 'name' is missing in" and the file name. Rethrowing as std::runtime_error
    // keeps only the text, so callers cannot reach the accessors of a ParserException.
    throw std::runtime_error(std::string("JSON parsing error: ") + error.what());
  }
}

bool RepositoryConfigurationFileParser::isValidUrl(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("ftp://");
}

bool RepositoryConfigurationFileParser::isValidRepositoryType(const std::string& type) {
  return support::equalsIgnoringAsciiCase(type, "artifactory");
}

// The whole token must be the reference: "x${A}" is taken as a literal token.
bool RepositoryConfigurationFileParser::isEnvVarReference(const std::string& token) const {
  return token.size() > 2 && token.starts_with("${") && token.back() == '}';
}

// Call only after isEnvVarReference has returned true. For "${TOKEN}", 8 characters long, it takes
// 5 characters from index 2, giving "TOKEN".
std::string RepositoryConfigurationFileParser::extractEnvVarName(const std::string& token) const {
  return token.substr(2, token.size() - 3);
}

std::u16string RepositoryConfigurationFileParser::resolveEnvVariable(const std::string& name) const {
  return fl::i18n::getenv(fl::i18n::to_ustring(name));
}

// Resolves one level only: if the variable's value itself looks like "${B}", that text becomes the
// token.
std::u16string RepositoryConfigurationFileParser::resolveAccessToken(const std::string& token) const {
  if (isEnvVarReference(token)) {
    return resolveEnvVariable(extractEnvVarName(token));
  }
  return fl::i18n::to_ustring(token);
}

}  // namespace install::repo_config_utils
