#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "installer/pkgtools/Exception.h"
#include "installer/pkgtools/ExceptionDispatcher.h"
#include "installer/pkgtools/InstallerOptions.h"
#include "installer/repo/config/RepositoryConfigurationFileParser.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_telq/TelqUtil.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace install::kpm {
namespace {

constexpr std::string_view kSecret = "S3CRET";

// True when `text` holds three bytes in a row of the secret.
bool showsSecret(std::string_view text) {
  for (std::size_t at = 0; at + 3 <= kSecret.size(); ++at) {
    if (text.find(kSecret.substr(at, 3)) != std::string_view::npos) return true;
  }
  return false;
}

// Every text a failure reaches: what() of the first exception, the installer log file, the captured log lines, the
// telemetry records and the package-manager exception the dispatcher raises.
std::vector<std::string> textsOfFailure(const std::function<void()>& failing) {
  support::testing::ScratchFolder scratch("secrets-");
  const support::testing::ScopedEnvironmentVariable logFile("KORVEN_INSTALLER_LOG", scratch.file("installer.log"));
  auto telq = std::make_unique<install::telq::TelqUtil>();
  install::cpputil::logger::ScopedCapture capture;
  std::vector<std::string> texts;
  try {
    failing();
    ADD_FAILURE() << "accepted";
  } catch (const std::exception& first) {
    texts.emplace_back(first.what());
    try {
      ExceptionDispatcher(telq);
    } catch (const Exception& raised) {
      texts.emplace_back(raised.what());
    }
  }
  const std::string logged = support::testing::readText(scratch / "installer.log");
  EXPECT_FALSE(logged.empty());
  texts.push_back(logged);
  for (const std::u16string& line : capture.messages()) texts.push_back(fl::i18n::ustring_to_utf8(line));
  for (const install::telq::ErrorInfo& record : telq->collectedErrors()) {
    texts.insert(texts.end(), {record.errorCode, record.message, record.details, record.location});
  }
  return texts;
}

void readRepositoryConfiguration(const std::string& text) {
  install::repo_config_utils::RepositoryConfigurationFileParser("repo.json").parseJSON(text);
}

// Hostile repository configurations and installer options, each failing with the secret (a token, the password or
// query of a URL) somewhere in its text: no byte of it reaches any message, log line or telemetry record.
TEST(SecretsInFailures, NoTextOfAFailureShowsTheSecret) {
  const support::testing::ScopedEnvironmentVariable token("I21_REPOSITORY_TOKEN", "S3CRET");
  struct Case {
    const char* name;
    std::function<void(const std::string&)> read;
    std::string text;
  };
  const auto repository = [](const std::string& element) {
    return R"({"repository_configuration":[{"name":"r",)" + element + "}]}";
  };
  const Case cases[] = {
      {"unbalanced quote before the token", readRepositoryConfiguration,
       R"({"repository_configuration":[{"name":"r,"auth":{"type":"token","access_token":"S3CRET"},"url":"https://h/"}]})"},
      {"quote in a comment before the token", readRepositoryConfiguration,
       R"({"repository_configuration":[{/* " */"auth":{"type":"token","access_token":"S3CRET"}}]})"},
      {"single quotes", readRepositoryConfiguration, repository(R"('auth':{'type':'token','access_token':'S3CRET'})")},
      {"token in an array", readRepositoryConfiguration,
       repository(R"("auth":{"type":"token","access_token":[ "S3CRET" ] x})")},
      {"token as second element", readRepositoryConfiguration,
       repository(R"("auth":{"type":"token","access_token":["a", "S3CRET"] x})")},
      {"token as a bare word", readRepositoryConfiguration,
       repository(R"("auth":{"type":"token","access_token": x S3CRET})")},
      {"token on the next line", readRepositoryConfiguration,
       repository("\"auth\":{\"type\":\"token\",\"access_token\":\n\"S3CRET\" x}")},
      {"token from the environment", readRepositoryConfiguration,
       repository(R"("auth":{"type":"token","access_token":"${I21_REPOSITORY_TOKEN}" x})")},
      {"url with userinfo and query", readRepositoryConfiguration,
       repository(R"("url":"https://user:S3CRET@h.example/r/?sig=S3CRET" x)")},
      {"url after an unbalanced quote", readRepositoryConfiguration,
       R"({"repository_configuration":[{"name":"r,"url":"https://user:S3CRET@h.example/r/?sig=S3CRET"}]})"},
      {"url not quoted", readRepositoryConfiguration, repository(R"("url": https://user:S3CRET@h.example/r/)")},
      {"url with a leading blank", readRepositoryConfiguration,
       repository(R"("url":" https://user:S3CRET@h/x?sig=S3CRET")")},
      {"url with one slash", readRepositoryConfiguration, repository(R"("url":"https:/user:S3CRET@h/x?sig=S3CRET")")},
      {"url without a scheme", readRepositoryConfiguration, repository(R"("url":"//user:S3CRET@h/x?sig=S3CRET")")},
      {"options: unbalanced quote before the token", deserializeInstallerOptionsJsonString,
       R"({"repoID":"r,"repoAccessToken":"S3CRET","repoType":"x"})"},
      {"options: token in an array", deserializeInstallerOptionsJsonString, R"({"repoAccessToken":[ "S3CRET" ] x})"},
      {"options: token as second element", deserializeInstallerOptionsJsonString,
       R"({"repoAccessToken":["a","S3CRET"] x})"},
      {"options: quote in a comment before the token", deserializeInstallerOptionsJsonString,
       R"({"repoID":"r",/* " */"repoAccessToken":"S3CRET"})"},
      {"options: repoBaseURL with userinfo and query", deserializeInstallerOptionsJsonString,
       R"({"repoBaseURL":"https://user:S3CRET@h.example/r/?sig=S3CRET" x})"},
      {"options: repoBaseURL after an unbalanced quote", deserializeInstallerOptionsJsonString,
       R"({"repoID":"r,"repoBaseURL":"http:///user:S3CRET@h.example/r/"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& text : textsOfFailure([&] { c.read(c.text); })) {
      EXPECT_FALSE(showsSecret(text)) << text;
    }
  }
}

}  // namespace
}  // namespace install::kpm
