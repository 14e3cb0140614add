#include "qvinstall_downloader/Downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "qvinstall_downloader/testing/LocalHttpServer.h"
#include "qvinstall_downloader/testing/NetworkNamespace.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace {

using install::downloader::Downloader;
using install::downloader::testing::LocalHttpServer;
using support::testing::ScopedEnvironmentVariable;
namespace fs = std::filesystem;

std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::size_t entriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(DownloaderTest, WritesThroughTheSafeWriter) {
  support::testing::expectSafeWrites([](const fs::path& target, const std::string& content) {
    LocalHttpServer server({200, content});
    Downloader downloader(server.baseUrl() + "/file", utf16(target.string()));
    try {
      return downloader.download();
    } catch (const std::runtime_error&) {
      return false;
    }
  });
}

// Each failure leaves the destination as it was and nothing beside it.
TEST(DownloaderTest, FailedTransfersKeepTheOldFile) {
  constexpr std::uint64_t kBound = 1000;
  struct Case {
    const char* name;
    LocalHttpServer::Response response;
    std::string what;
  };
  LocalHttpServer::Response declaredTooLarge(200, "small");
  declaredTooLarge.declaredLength = kBound + 1;
  LocalHttpServer::Response streamedTooLarge(200, std::string(kBound + 1, 'x'));
  streamedTooLarge.sendsLength = false;
  const Case cases[] = {
      {"not found", {404, "<html>error page</html>"}, "Downloader: runtime error 404"},
      {"server error", {500, "<html>error page</html>"}, "Downloader: runtime error 500"},
      {"declared length above the bound", declaredTooLarge, "Downloader: the response is larger than 1000 bytes"},
      {"streamed body above the bound", streamedTooLarge, "Downloader: the response is larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const support::testing::ScratchFolder folder;
    support::testing::writeText(folder / "file", "old content");
    LocalHttpServer server(c.response);
    Downloader downloader(server.baseUrl() + "/file", utf16((folder / "file").string()));
    downloader.setTransferLimits({kBound, 1});
    try {
      downloader.download();
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.what);
    }
    EXPECT_EQ(support::testing::readText(folder / "file"), "old content");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
  }
}

TEST(DownloaderTest, BodyAtTheBoundIsAccepted) {
  const support::testing::ScratchFolder folder;
  for (const bool sendsLength : {true, false}) {
    SCOPED_TRACE(sendsLength);
    LocalHttpServer::Response response(200, std::string(1000, 'x'));
    response.sendsLength = sendsLength;
    LocalHttpServer server(response);
    Downloader downloader(server.baseUrl() + "/file", utf16((folder / "file").string()));
    downloader.setTransferLimits({1000, 1});
    EXPECT_TRUE(downloader.download());
    EXPECT_EQ(support::testing::readText(folder / "file"), std::string(1000, 'x'));
  }
}

constexpr char kToken[] = "Bearer S3CRET";

// What one download of `url` into a fresh folder did: the body written, or the failure's text.
struct Outcome {
  std::optional<std::string> body;
  std::string failure;
};

Outcome downloadWithToken(const std::string& url, bool withToken) {
  const support::testing::ScratchFolder folder;
  Downloader downloader(url, utf16((folder / "file").string()));
  if (withToken) {
    downloader.setHeaders(std::make_shared<foundation::httpclient_core::HttpHeaders>(
        foundation::httpclient_core::HttpHeaders{{"Authorization", kToken}}));
  }
  Outcome outcome;
  try {
    downloader.download();
    outcome.body = support::testing::readText(folder / "file");
  } catch (const std::runtime_error& error) {
    outcome.failure = error.what();
  }
  EXPECT_EQ(outcome.failure.find("S3CRET"), std::string::npos) << outcome.failure;
  return outcome;
}

std::string portOf(const LocalHttpServer& server) {
  const std::string base = server.baseUrl();
  return base.substr(base.rfind(':') + 1);
}

// A loopback host is reached directly whatever proxy the environment names, so a token allowed because the host is
// loopback never passes through a proxy. The listener standing for the proxy would answer if it were asked.
TEST(DownloaderTest, LoopbackHostsAreReachedPastTheProxy) {
  LocalHttpServer server({200, "manifest"});
  LocalHttpServer proxy({200, "from the proxy"});
  for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    const ScopedEnvironmentVariable setting(variable, proxy.baseUrl());
    for (const std::string& url :
         {server.baseUrl() + "/m/FileManifest.xml", "http://localhost:" + portOf(server) + "/m/FileManifest.xml",
          "http://LOCALHOST:" + portOf(server) + "/m/FileManifest.xml"}) {
      SCOPED_TRACE(std::string(variable) + " " + url);
      EXPECT_EQ(downloadWithToken(url, true).body, "manifest");
    }
  }
  EXPECT_TRUE(proxy.requests().empty());
  ASSERT_EQ(server.requests().size(), 9u);
  for (const LocalHttpServer::Request& request : server.requests()) {
    EXPECT_EQ(request.target, "/m/FileManifest.xml");
    EXPECT_EQ(request.headers.at("authorization"), kToken);
  }
}

// A proxy on a loopback address never sends the request off the machine in clear, so it may carry the headers to
// any host; the host's name is never resolved here.
TEST(DownloaderTest, ALoopbackProxyCarriesTheHeaders) {
  LocalHttpServer proxy({200, "from the proxy"});
  const ScopedEnvironmentVariable setting("http_proxy", proxy.baseUrl());
  EXPECT_EQ(downloadWithToken("http://repo.example/m/FileManifest.xml", true).body, "from the proxy");
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].target, "http://repo.example/m/FileManifest.xml");
  EXPECT_EQ(proxy.requests()[0].headers.at("authorization"), kToken);
}

// A proxy elsewhere (an address given to the loopback device of a network namespace of the test's own) sees no
// header in clear: a request that would pass it so is refused before any connection, while one without headers goes
// through it, so the proxy was there to be reached.
TEST(DownloaderTest, ProxiesElsewhereNeverSeeTheHeadersInClear) {
  const std::string reason = install::downloader::testing::runInNetworkNamespace("10.255.255.1", [] {
    LocalHttpServer proxy({200, "from the proxy"}, "10.255.255.1");
    LocalHttpServer server({200, "manifest"});
    const std::string refusal = "Downloader: refused to send the request headers for ";
    struct Case {
      const char* variable;
      std::string url;
      bool withToken;
      std::optional<std::string> body;  // none: refused
    };
    const Case cases[] = {
        {"http_proxy", server.baseUrl() + "/m/FileManifest.xml", true, "manifest"},
        {"http_proxy", "http://repo.example/m/FileManifest.xml", true, std::nullopt},
        {"ALL_PROXY", "http://10.255.255.1:" + portOf(proxy) + "/m/", true, std::nullopt},
        {"https_proxy", "https://repo.example/m/FileManifest.xml", true, std::nullopt},
        {"http_proxy", "http://repo.example/m/FileManifest.xml", false, "from the proxy"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.variable) + " " + c.url);
      const ScopedEnvironmentVariable setting(c.variable, proxy.baseUrl());
      const std::size_t before = proxy.requests().size();
      const Outcome outcome = downloadWithToken(c.url, c.withToken);
      EXPECT_EQ(outcome.body, c.body);
      if (!c.body) {
        EXPECT_EQ(outcome.failure.rfind(refusal, 0), 0u) << outcome.failure;
        EXPECT_EQ(proxy.requests().size(), before);
      }
    }
    for (const LocalHttpServer::Request& request : proxy.requests()) {
      EXPECT_EQ(request.headers.count("authorization"), 0u);
    }
    EXPECT_EQ(proxy.requests().size(), 1u);
  });
  if (!reason.empty()) GTEST_SKIP() << reason;
}

// A proxy setting that libcurl would refuse is refused here first, its userinfo kept out of the message.
TEST(DownloaderTest, UnusableProxiesFailWithoutTheirCredentials) {
  for (const char* proxy : {"ftp://user:S3CRET@proxy.example:21", "gopher://user:S3CRET@proxy.example/",
                            "http://user:S3CRET@[proxy.example/"}) {
    SCOPED_TRACE(proxy);
    const ScopedEnvironmentVariable setting("http_proxy", proxy);
    const Outcome outcome = downloadWithToken("http://repo.example/m/FileManifest.xml", false);
    EXPECT_FALSE(outcome.body);
    EXPECT_NE(outcome.failure.find("is not a usable proxy URL"), std::string::npos) << outcome.failure;
  }
}

}  // namespace
