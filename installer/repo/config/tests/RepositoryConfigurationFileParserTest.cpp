#include "installer/repo/config/RepositoryConfigurationFileParser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/testing/ScratchFolder.h"

namespace {

using install::repo_config_utils::RepositoryConfigurationData;
using install::repo_config_utils::RepositoryConfigurationFileParser;

namespace stdfs = std::filesystem;

constexpr char kPrefix[] = "JSON parsing error: ";

// One repository element; `extra` is spliced in after "type", `layout` and `auth` are the values or
// empty to leave the key out.
std::string configuration(const std::string& name = R"("n")", const std::string& url = R"("https://host/r")",
                          const std::string& type = R"("artifactory")",
                          const std::string& layout = R"({"calderwyn_products": "products"})",
                          const std::string& auth = "") {
  std::string element = R"({"name": )" + name + R"(, "url": )" + url + R"(, "type": )" + type;
  if (!layout.empty()) element += R"(, "repository_layout": )" + layout;
  if (!auth.empty()) element += R"(, "auth": )" + auth;
  return R"({"repository_configuration": [)" + element + "}]}";
}

std::string authWith(const std::string& type, const std::optional<std::string>& token) {
  std::string auth = R"({"type": )" + type;
  if (token) auth += R"(, "access_token": )" + *token;
  return auth + "}";
}

struct RefusalCase {
  std::string name;
  std::string text;
  std::string message;  // after the prefix
};

const RefusalCase kRefusals[] = {
    {"root array", "[]", "Repository configuration must be a JSON object"},
    {"no configuration", "{}", "Missing required 'repository_configuration' field in cfg.json"},
    {"null configuration", R"({"repository_configuration": null})",
     "'repository_configuration' must be an array in cfg.json"},
    {"object configuration", R"({"repository_configuration": {}})",
     "'repository_configuration' must be an array in cfg.json"},
    {"empty array", R"({"repository_configuration": []})", "'repository_configuration' array is empty in cfg.json"},
    {"three elements", R"({"repository_configuration": [{}, {}, {}]})",
     "Only one repository configuration is supported. Found 3 configurations in cfg.json"},
    {"string element", R"({"repository_configuration": ["x"]})", "Required field 'name' is missing in cfg.json"},
    {"null name", configuration("null"), "Required field 'name' is missing in cfg.json"},
    {"numeric name", configuration("1"), "Invalid data type for field 'name' in cfg.json"},
    {"empty name", configuration(R"("")"), "Required field 'name' cannot be empty in cfg.json"},
    {"empty url", configuration(R"("n")", R"("")"), "Required field 'url' cannot be empty in cfg.json"},
    {"capital scheme", configuration(R"("n")", R"("HTTPS://host")"),
     "Unsupported URL format in cfg.json: HTTPS://host. URL needs to start with http://, https:// or ftp://"},
    {"leading space", configuration(R"("n")", R"(" http://host")"),
     "Unsupported URL format in cfg.json:  http://host. URL needs to start with http://, https:// or ftp://"},
    {"file scheme", configuration(R"("n")", R"("file:///etc")"),
     "Unsupported URL format in cfg.json: file:///etc. URL needs to start with http://, https:// or ftp://"},
    {"other type", configuration(R"("n")", R"("https://h")", R"("nexus")"),
     "Invalid repository type in cfg.json: nexus. Supported types: 'artifactory'"},
    {"no layout", configuration(R"("n")", R"("https://h")", R"("artifactory")", ""),
     "Missing required 'repository_layout' field in cfg.json."},
    {"null layout", configuration(R"("n")", R"("https://h")", R"("artifactory")", "null"),
     "Required field 'repository_layout' is missing in cfg.json"},
    {"array layout", configuration(R"("n")", R"("https://h")", R"("artifactory")", "[]"),
     "Invalid data type for field 'repository_layout' in cfg.json"},
    {"layout without products", configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"other": "x"})"),
     "Required field 'calderwyn_products' is missing in cfg.json"},
    {"empty products folder",
     configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": ""})"),
     "Required field 'calderwyn_products' cannot be empty in cfg.json"},
    {"null auth",
     configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})", "null"),
     "Required field 'auth' is missing in cfg.json"},
    {"auth type capitalised",
     configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                   authWith(R"("Token")", R"("t")")),
     "Invalid authentication type in cfg.json: Token. Supported types: 'token'"},
    {"auth without token",
     configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                   authWith(R"("token")", std::nullopt)),
     "Required field 'access_token' is missing in cfg.json"},
    {"numeric token",
     configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                   authWith(R"("token")", "5")),
     "Invalid data type for field 'access_token' in cfg.json"},
};

TEST(RepositoryConfigurationFileParserTest, RefusesEachBadStructureWithItsMessage) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.name);
    RepositoryConfigurationFileParser parser("cfg.json");
    try {
      parser.parseJSON(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), kPrefix + c.message);
    }
  }
}

TEST(RepositoryConfigurationFileParserTest, SyntaxErrorsCarryTheReadersMessage) {
  RepositoryConfigurationFileParser parser("cfg.json");
  try {
    parser.parseJSON(R"({"repository_configuration": [}  // no comments)");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("JSON parsing error: JSON ParserException (E0008)"))
        << error.what();
  }
}

// Bad text near the token, a deep document, a URL with credentials: messages never hold secrets.
TEST(RepositoryConfigurationFileParserTest, HostileTextGivesMessagesWithoutSecrets) {
  struct Case {
    const char* name;
    std::string text;
    std::string messageStart;
  };
  const Case cases[] = {
      {"syntax error after the token",
       configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                     authWith(R"("token")", R"("S3CRET" x)")),
       "JSON ParserException (E0017)"},
      {"bad escape in the token",
       configuration(R"("n")", R"("https://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                     authWith(R"("token")", R"("S3CRET\x")")),
       "JSON ParserException (E0006)"},
      {"nested 50,000 levels",
       R"({"repository_configuration": )" + std::string(50'000, '[') + R"(, "access_token": "S3CRET")",
       "JSON ParserException (E0021)"},
      {"URL with credentials and query",
       configuration(R"("n")", R"("HTTPS://user:S3CRET@h/r?sig=S3CRET")", R"("artifactory")"),
       "Unsupported URL format in cfg.json: HTTPS://h/r. URL needs to start with http://, https:// or ftp://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      RepositoryConfigurationFileParser("cfg.json").parseJSON(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message.starts_with(kPrefix + c.messageStart)) << message;
      EXPECT_EQ(message.find("S3CRET"), std::string::npos) << message;
    }
  }
}

TEST(RepositoryConfigurationFileParserTest, ReadsValidConfigurations) {
  RepositoryConfigurationFileParser parser("cfg.json");
  const RepositoryConfigurationData minimal = parser.parseJSON(configuration());
  EXPECT_EQ(minimal.getName(), u"n");
  EXPECT_EQ(minimal.getUrl(), u"https://host/r");
  EXPECT_EQ(minimal.getType(), u"artifactory");
  EXPECT_EQ(minimal.getAccessToken(), u"");
  EXPECT_EQ(minimal.getRepoFolderForType("calderwyn_products"), u"products");
  EXPECT_FALSE(minimal.hasRepoLayoutDefined("other"));

  const RepositoryConfigurationData full = parser.parseJSON(
      R"({"x": 1, "repository_configuration": [{"name": "R\u00e9po", "url": "ftp://", "type": "ARTIFACTORY",
          "repository_layout": {"calderwyn_products": "p", "other": "o"},
          "auth": {"type": "token", "access_token": "${not a reference"}, "more": null}]})");
  EXPECT_EQ(full.getName(), u"R\u00e9po");
  EXPECT_EQ(full.getUrl(), u"ftp://");
  EXPECT_EQ(full.getType(), u"ARTIFACTORY");
  EXPECT_EQ(full.getAccessToken(), u"${not a reference");
  EXPECT_FALSE(full.hasRepoLayoutDefined("other"));

  const RepositoryConfigurationData emptyToken =
      parser.parseJSON(configuration(R"("n")", R"("http://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                                     authWith(R"("token")", R"("")")));
  EXPECT_EQ(emptyToken.getAccessToken(), u"");
}

TEST(RepositoryConfigurationFileParserTest, ResolvesEnvironmentReferencesInTheToken) {
  ::setenv("REPO_TEST_TOKEN",
           "s\xC3\xA9"
           "cret",
           1);
  ::unsetenv("REPO_TEST_UNSET");
  struct TokenCase {
    std::string token;
    std::u16string resolved;
  };
  const TokenCase cases[] = {
      {"${REPO_TEST_TOKEN}", u"s\u00e9cret"},
      {"${REPO_TEST_UNSET}", u""},
      {"${}", u""},
      {"${REPO_TEST_TOKEN", u"${REPO_TEST_TOKEN"},
      {"a${REPO_TEST_TOKEN}", u"a${REPO_TEST_TOKEN}"},
      {"${ REPO_TEST_TOKEN}", u""},
      {"plain", u"plain"},
      {"{}", u"{}"},
  };
  RepositoryConfigurationFileParser parser("cfg.json");
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(parser.resolveAccessToken(c.token), c.resolved);
  }
  EXPECT_THROW(parser.extractEnvVarName("$"), std::out_of_range);
  ::unsetenv("REPO_TEST_TOKEN");
}

// A derived parser replaces the environment lookup through the virtual table.
class FixedEnvironmentParser : public RepositoryConfigurationFileParser {
 public:
  using RepositoryConfigurationFileParser::RepositoryConfigurationFileParser;
  std::u16string resolveEnvVariable(const std::string& name) const override {
    return u"value of " + std::u16string(name.begin(), name.end());
  }
};

TEST(RepositoryConfigurationFileParserTest, TokenLookupGoesThroughTheVirtualTable) {
  FixedEnvironmentParser parser("cfg.json");
  const RepositoryConfigurationData data =
      parser.parseJSON(configuration(R"("n")", R"("http://h")", R"("artifactory")", R"({"calderwyn_products": "p"})",
                                     authWith(R"("token")", R"("${T}")")));
  EXPECT_EQ(data.getAccessToken(), u"value of T");
}

class RepositoryConfigurationFileTest : public ::testing::Test {
 protected:
  RepositoryConfigurationFileParser::Path write(const std::string& name, const std::string& text) const {
    support::testing::writeText(m_root / name, text);
    return path(name);
  }
  RepositoryConfigurationFileParser::Path path(const std::string& name) const {
    const std::string text = (m_root / name).string();
    return RepositoryConfigurationFileParser::Path(std::u16string(text.begin(), text.end()));
  }
  std::string full(const std::string& name) const { return (m_root / name).string(); }

  support::testing::ScratchFolder m_scratch{"repoconfig-"};
  const stdfs::path m_root = m_scratch.path();
};

TEST_F(RepositoryConfigurationFileTest, ReadsAFileAndQuotesItsNameInMessages) {
  RepositoryConfigurationFileParser parser("initial.json");
  const RepositoryConfigurationData data = parser.parse(write("repo.json", configuration()));
  EXPECT_EQ(data.getRepoUrlForQVProducts(), u"https://host/r/products");

  try {
    parser.parse(write("broken.json", "{}"));
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "JSON parsing error: Missing required 'repository_configuration' field in broken.json");
  }
}

TEST_F(RepositoryConfigurationFileTest, RefusesPathsThatAreNoJsonFile) {
  stdfs::create_directories(m_root / "folder.json");
  write("upper.JSON", configuration());
  write("empty.json", "");
  // Hostile files: a FIFO without a writer (refused at once, never waited on), an endless device, a huge file.
  ASSERT_EQ(::mkfifo(full("fifo.json").c_str(), 0600), 0);
  stdfs::create_symlink("/dev/zero", m_root / "zero.json");
  write("large.json", configuration() + std::string(RepositoryConfigurationFileParser::kMaxConfigurationBytes, ' '));
  struct PathCase {
    std::string name;
    std::string message;
  };
  const PathCase cases[] = {
      {"missing.json", "Repository configuration file not found: " + full("missing.json")},
      {"folder.json", "Path is a directory, not a file: " + full("folder.json")},
      {"upper.JSON", "File is not a JSON file: " + full("upper.JSON")},
      {"empty.json", "Empty repository configuration file: empty.json"},
      {"fifo.json", "Not a regular file: fifo.json"},
      {"zero.json", "Not a regular file: zero.json"},
      {"large.json", "Repository configuration file larger than 1048576 bytes: large.json"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    RepositoryConfigurationFileParser parser("initial.json");
    try {
      parser.parse(path(c.name));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
