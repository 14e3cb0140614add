#include "installer/repo/fetch/FileManifestRepoUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestGenerator.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/repo/adapter_exceptions/RepoAdapterException.h"
#include "qvfoundation_log/diagnostic_logger.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_downloader/testing/LocalHttpServer.h"
#include "support/testing/AddressSpaceLimit.h"
#include "support/testing/HostileXml.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace {

using install::downloader::testing::LocalHttpServer;
using install::file_manifest::FileManifest;
using install::file_manifest::Status;
using install::file_manifest::Suffix;
using install::repository_adapter::FileManifestRepoUtil;

namespace stdfs = std::filesystem;

constexpr char kDownloadLocation[] = "Download FileManifest.xml in Custom Product Repository Adapter";
constexpr char kValidationLocation[] = "QFNClient call in Product Repository Adapter";

std::u16string utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

FileManifest sampleManifest() {
  return FileManifest{2025, Suffix::b, Status::Release, 3, {u"KORVEN", u"Toolbox"}, {u"spkg1"}, {"id1"}};
}

// The four texts of an installer exception, for comparison in one go.
struct Texts {
  std::string code, primary, secondary, location;
  bool operator==(const Texts&) const = default;
};

Texts textsOf(const install::cpputil::InstallerException& error) {
  return {error.getErrorCode(), error.getPrimaryErrorMessage(), error.getSecondaryErrorMessage(), error.getLocation()};
}

std::ostream& operator<<(std::ostream& out, const Texts& t) {
  return out << t.code << " | " << t.primary << " | " << t.secondary << " | " << t.location;
}

struct UrlCase {
  std::u16string repoUrl;
  std::string expected;
};

const UrlCase kUrlCases[] = {
    {u"https://h/repo/archives/", "https://h/repo/FileManifest.xml"},
    {u"https://h/repo/", "https://h/repo/FileManifest.xml"},
    {u"https://h/repo", "https://h/repoFileManifest.xml"},
    {u"https://h/repo/Archives/", "https://h/repo/Archives/FileManifest.xml"},
    {u"https://h/repo/archives", "https://h/repo/archivesFileManifest.xml"},
    {u"archives/", "FileManifest.xml"},
    {u"rchives/", "rchives/FileManifest.xml"},
    {u"https://h/caf\u00e9/", "https://h/caf\xC3\xA9/FileManifest.xml"},
};

TEST(FileManifestRepoUtilTest, BuildsTheManifestUrl) {
  const FileManifestRepoUtil util;
  for (const UrlCase& c : kUrlCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(util.buildFileManifestUrl(c.repoUrl), c.expected);
  }
}

struct ValidationCase {
  std::string name;
  std::string release;
  std::string status;
  int updateLevel;
  std::optional<Texts> failure;
};

const ValidationCase kValidationCases[] = {
    {"all match", "R2025b", "Release", 3, std::nullopt},
    {"any update level", "R2025b", "Release", -1, std::nullopt},
    {"release differs, status too", "R2025a", "Prerelease", 3,
     Texts{"1816", "Release mismatch in Custom Repository Adapter", "R2025b", kValidationLocation}},
    {"lower-case r", "r2025b", "Release", 3,
     Texts{"1816", "Release mismatch in Custom Repository Adapter", "R2025b", kValidationLocation}},
    {"status differs", "R2025b", "Prerelease", 3,
     Texts{"1817", "Release Status mismatch in Custom Repository Adapter", "Release", kValidationLocation}},
    {"status in other case", "R2025b", "release", 3,
     Texts{"1817", "Release Status mismatch in Custom Repository Adapter", "Release", kValidationLocation}},
    {"update level differs", "R2025b", "Release", 2,
     Texts{"1818", "Update level mismatch in Custom Repository Adapter", "Update3", kValidationLocation}},
};

TEST(FileManifestRepoUtilTest, ValidatesReleaseStatusAndUpdateLevelInOrder) {
  const FileManifestRepoUtil util;
  for (const ValidationCase& c : kValidationCases) {
    SCOPED_TRACE(c.name);
    try {
      util.validateReleaseMetadata(sampleManifest(), c.release, c.status, c.updateLevel);
      EXPECT_FALSE(c.failure) << "accepted";
    } catch (const install::repository_adapter::RepoAdapterException& error) {
      ASSERT_TRUE(c.failure) << error.what();
      EXPECT_EQ(textsOf(error), *c.failure);
    }
  }
  FileManifest levelZero = sampleManifest();
  levelZero.updateLevel = 0;
  EXPECT_THROW(util.validateReleaseMetadata(levelZero, "R2025b", "Release", 1),
               install::repository_adapter::CustomRepoAdapterUpdateLevelMisMatchException);
  try {
    util.validateReleaseMetadata(levelZero, "R2025b", "Release", 1);
  } catch (const install::cpputil::InstallerException& error) {
    EXPECT_EQ(error.getSecondaryErrorMessage(), "Update0");
  }
}

TEST(FileManifestRepoUtilTest, CleanupFailuresAreLoggedNotThrown) {
  // A name longer than any file system allows makes the file-system operations fail.
  const std::u16string folder = u"/tmp/" + std::u16string(300, u'x');
  foundation::log::RecordCapture capture;
  EXPECT_NO_THROW(FileManifestRepoUtil().cleanupTempDir(folder));
  ASSERT_EQ(capture.records().size(), 1u);
  EXPECT_EQ(capture.records()[0].channel, "install::file_manifest::FileManifestRepoUtil");
  EXPECT_EQ(capture.records()[0].severity, 256u);
  EXPECT_EQ(capture.records()[0].message, "Failed to clean up temporary directory: /tmp/" + std::string(300, 'x'));
}

// Replaces the download with a function that throws what the downloader would.
class ThrowingDownload : public FileManifestRepoUtil {
 public:
  explicit ThrowingDownload(std::function<void()> thrower) : m_thrower(std::move(thrower)) {}
  void download(const std::string&, const std::u16string&, const std::u16string&, const std::u16string&,
                const std::u16string&) const override {
    m_thrower();
  }

 private:
  std::function<void()> m_thrower;
};

enum class Family { Adapter, ProductInfo };

struct TranslationCase {
  std::string name;
  std::function<void()> thrower;
  Family family;
  Texts expected;
};

TEST(FileManifestRepoUtilTest, TranslatesDownloadFailures) {
  const std::string url = "https://h/r/FileManifest.xml";
  const TranslationCase cases[] = {
      {"time-out",
       [] { throw install::downloader::DownloaderHttpRequestTimeoutException("slow"); },
       Family::ProductInfo,
       {"1813", "Timeout while downloading FileManifest.xml", "slow", kDownloadLocation}},
      {"request failed",
       [] { throw install::downloader::DownloaderHttpRequestFailedException("refused"); },
       Family::ProductInfo,
       {"1814", "Failed to download FileManifest.xml", "refused", kDownloadLocation}},
      {"401 and 404",
       [] { throw std::runtime_error("x Downloader: runtime error 404 Downloader: runtime error 401"); },
       Family::Adapter,
       {"1819", "Authentication error while downloading FileManifest.xml", url, kDownloadLocation}},
      {"404 in an installer exception",
       [] { throw install::cpputil::InstallerException("Downloader: runtime error 404"); },
       Family::Adapter,
       {"1820", "The specified URL was not found", url, kDownloadLocation}},
      {"other status",
       [] { throw std::runtime_error("Downloader: runtime error 500"); },
       Family::ProductInfo,
       {"1815", "Error downloading FileManifest.xml", "Downloader: runtime error 500", kDownloadLocation}},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.name);
    ThrowingDownload util(c.thrower);
    try {
      util.downloadFileManifestWithErrorHandling(url, u"/nowhere/FileManifest.xml", u"", u"", u"");
      ADD_FAILURE() << "no failure";
    } catch (const install::repository_adapter::RepoAdapterException& error) {
      EXPECT_EQ(c.family, Family::Adapter);
      EXPECT_EQ(textsOf(error), c.expected);
    } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
      EXPECT_EQ(c.family, Family::ProductInfo);
      EXPECT_EQ(textsOf(error), c.expected);
    }
  }
  ThrowingDownload notRuntime([] { throw std::logic_error("bug"); });
  EXPECT_THROW(notRuntime.downloadFileManifestWithErrorHandling(url, u"/nowhere", u"", u"", u""), std::logic_error);
}

// A private temporary folder per test, so that left-over fetch folders can be seen.
class FetchTest : public ::testing::Test {
 protected:
  FetchTest() { stdfs::create_directories(m_root / "tmp"); }
  void SetUp() override { install::cpputil::interrupt::clear(); }
  void TearDown() override { install::cpputil::interrupt::clear(); }

  // The text of a valid FileManifest.xml for the record.
  std::string manifestText(const FileManifest& manifest) const {
    const stdfs::path folder = m_root / "generated";
    install::file_manifest::FileManifestGenerator().generate(manifest, utf16(folder.string()));
    return support::testing::readText(folder / "FileManifest.xml");
  }

  std::size_t leftOverFolders() const {
    return static_cast<std::size_t>(std::distance(stdfs::directory_iterator(m_root / "tmp"), {}));
  }

  support::testing::ScratchFolder m_scratch{"repofetch-"};
  const stdfs::path m_root = m_scratch.path();
  support::testing::ScopedEnvironmentVariable m_tmpdir{"TMPDIR", (m_root / "tmp").string()};
};

TEST_F(FetchTest, DownloadsAndReadsTheManifestWithTheBearerToken) {
  LocalHttpServer server({200, manifestText(sampleManifest())});
  FileManifestRepoUtil util;
  const FileManifest fetched =
      util.fetchFromRepository(utf16(server.baseUrl() + "/repo/archives/"), u"t\u00f6ken", u"", u"");
  EXPECT_EQ(fetched.year, 2025);
  EXPECT_EQ(fetched.suffix, Suffix::b);
  EXPECT_EQ(fetched.updateLevel, 3);
  EXPECT_EQ(fetched.availableProducts, sampleManifest().availableProducts);
  EXPECT_NO_THROW(util.validateReleaseMetadata(fetched, "R2025b", "Release", 3));

  const std::vector<LocalHttpServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/repo/FileManifest.xml");
  EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer t\xC3\xB6ken");
  EXPECT_EQ(leftOverFolders(), 0u);
}

// The token is allowed over http because the repository is on a loopback address: a proxy from the environment
// (a listener standing for it) never sees the request.
TEST_F(FetchTest, ATokenForALoopbackRepositoryPassesNoProxy) {
  LocalHttpServer server({200, manifestText(sampleManifest())});
  LocalHttpServer proxy({200, "from the proxy"});
  const support::testing::ScopedEnvironmentVariable httpProxy("http_proxy", proxy.baseUrl());
  const support::testing::ScopedEnvironmentVariable allProxy("ALL_PROXY", proxy.baseUrl());
  EXPECT_EQ(FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/m/"), u"S3CRET", u"", u"").year,
            2025);
  EXPECT_TRUE(proxy.requests().empty());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].headers.at("authorization"), "Bearer S3CRET");
}

TEST_F(FetchTest, TheManifestLandsInAPrivateFreshFolder) {
  struct Inspecting : FileManifestRepoUtil {
    FileManifest parseFileManifest(const std::u16string& folder) const override {
      const stdfs::path path(std::string(folder.begin(), folder.end()));
      folders.push_back(path);
      EXPECT_EQ(stdfs::status(path).permissions() & stdfs::perms::all, stdfs::perms::owner_all);
      EXPECT_EQ(std::distance(stdfs::directory_iterator(path), {}), 1);
      return FileManifestRepoUtil::parseFileManifest(folder);
    }
    mutable std::vector<stdfs::path> folders;
  };
  LocalHttpServer server({200, manifestText(sampleManifest())});
  Inspecting util;
  util.fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u"");
  util.fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u"");
  ASSERT_EQ(util.folders.size(), 2u);
  EXPECT_NE(util.folders[0], util.folders[1]);
  EXPECT_EQ(util.folders[0].parent_path(), m_root / "tmp");
  EXPECT_EQ(leftOverFolders(), 0u);
}

TEST_F(FetchTest, FollowsRedirectsWithoutHandingTheTokenToAnotherHost) {
  LocalHttpServer mirror({200, manifestText(sampleManifest())});
  const std::string mirrorUrl = "http://localhost:" + mirror.baseUrl().substr(mirror.baseUrl().rfind(':') + 1);
  LocalHttpServer repository({302, "", std::chrono::milliseconds(0), mirrorUrl + "/mirror/FileManifest.xml"});
  const FileManifest fetched =
      FileManifestRepoUtil().fetchFromRepository(utf16(repository.baseUrl() + "/repo/"), u"token", u"", u"");
  EXPECT_EQ(fetched.year, 2025);
  ASSERT_EQ(repository.requests().size(), 1u);
  EXPECT_EQ(repository.requests()[0].headers.at("authorization"), "Bearer token");
  ASSERT_EQ(mirror.requests().size(), 1u);
  EXPECT_EQ(mirror.requests()[0].target, "/mirror/FileManifest.xml");
  EXPECT_FALSE(mirror.requests()[0].headers.contains("authorization"));
}

TEST_F(FetchTest, SendsNoAuthorizationWithoutToken) {
  LocalHttpServer server({200, manifestText(sampleManifest())});
  FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/repo/"), u"", u"user", u"");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(server.requests()[0].headers.contains("authorization"));
}

struct ServerFailureCase {
  std::string name;
  int status;
  Family family;
  std::string code;
  std::string secondary;  // "URL" stands for the manifest URL
};

TEST_F(FetchTest, ReportsHttpFailuresAndLeavesNothingBehind) {
  const ServerFailureCase cases[] = {
      {"unauthorised", 401, Family::Adapter, "1819", "URL"},
      {"not found", 404, Family::Adapter, "1820", "URL"},
      {"server error", 500, Family::ProductInfo, "1815", "Downloader: runtime error 500"},
  };
  for (const ServerFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server({c.status, "<html>error page</html>"});
    const std::string url = server.baseUrl() + "/repo/FileManifest.xml";
    try {
      FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/repo/"), u"secret-token", u"", u"");
      ADD_FAILURE() << "no failure";
    } catch (const install::cpputil::InstallerException& error) {
      const bool adapter = dynamic_cast<const install::repository_adapter::RepoAdapterException*>(&error) != nullptr;
      EXPECT_EQ(adapter, c.family == Family::Adapter);
      EXPECT_EQ(error.getErrorCode(), c.code);
      EXPECT_EQ(error.getSecondaryErrorMessage(), c.secondary == "URL" ? url : c.secondary);
      EXPECT_EQ(std::string(error.what()).find("secret-token"), std::string::npos);
    }
    EXPECT_EQ(leftOverFolders(), 0u);
  }
}

TEST_F(FetchTest, RefusedConnectionIsAFailedRequest) {
  const std::string base = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/";
  try {
    FileManifestRepoUtil().fetchFromRepository(utf16(base), u"", u"", u"");
    FAIL() << "no failure";
  } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
    EXPECT_EQ(error.getErrorCode(), "1814");
    EXPECT_EQ(error.getPrimaryErrorMessage(), "Failed to download FileManifest.xml");
  }
}

TEST_F(FetchTest, OnlyHttpHttpsAndFtpAreFetched) {
  const stdfs::path local = m_root / "local";
  stdfs::create_directories(local);
  std::ofstream(local / "FileManifest.xml") << manifestText(sampleManifest());
  try {
    FileManifestRepoUtil().fetchFromRepository(utf16("file://" + local.string() + "/"), u"", u"", u"");
    FAIL() << "file URL was fetched";
  } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
    EXPECT_EQ(error.getErrorCode(), "1814");
  }
}

TEST_F(FetchTest, BadManifestsPassTheReadersExceptions) {
  std::string tampered = manifestText(sampleManifest());
  tampered.replace(tampered.find("Toolbox"), 7, "Toolbax");
  {
    LocalHttpServer server({200, "not a manifest"});
    EXPECT_THROW(FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u""),
                 install::file_manifest::FileManifestParseException);
  }
  {
    LocalHttpServer server({200, tampered});
    EXPECT_THROW(FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u""),
                 install::file_manifest::FileManifestChecksumMismatchException);
  }
  EXPECT_EQ(leftOverFolders(), 0u);
}

// A body just below the bound made of the smallest elements is refused by the reader's count before any tree is
// built, so the fetch stays within a few times the body.
TEST_F(FetchTest, BodyOfSmallElementsIsRefusedWithinAFewTimesItsSize) {
  if (!support::testing::addressSpaceLimitApplies()) GTEST_SKIP() << "a sanitizer reserves the address space";
  const std::string root = "<file_manifest></file_manifest>";
  LocalHttpServer server(
      {200, "<file_manifest>" +
                support::testing::repeated("<a/>", (install::file_manifest::kMaxFileManifestBytes - root.size()) / 4) +
                "</file_manifest>"});
  const auto outcome = support::testing::runWithAddressSpaceLimit(128ull << 20, [&] {
    try {
      FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u"");
    } catch (const install::file_manifest::FileManifestParseException& error) {
      if (!error.getSecondaryErrorMessage().ends_with(": more than 100000 elements")) throw;
    }
  });
  EXPECT_EQ(toString(outcome), "returned");
  EXPECT_EQ(leftOverFolders(), 0u);
}

TEST_F(FetchTest, ReleaseMismatchOfAFetchedManifest) {
  FileManifest prerelease = sampleManifest();
  prerelease.status = Status::Prerelease;
  LocalHttpServer server({200, manifestText(prerelease)});
  FileManifestRepoUtil util;
  const FileManifest fetched = util.fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u"");
  EXPECT_THROW(util.validateReleaseMetadata(fetched, "R2025b", "Release", -1),
               install::repository_adapter::CustomRepoAdapterReleaseStatusMisMatchException);
}

TEST_F(FetchTest, InterruptCancelsTheDownload) {
  LocalHttpServer server({200, manifestText(sampleManifest()), std::chrono::milliseconds(300)});
  install::cpputil::interrupt::set();
  try {
    FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/"), u"", u"", u"");
    FAIL() << "not cancelled";
  } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
    EXPECT_EQ(error.getErrorCode(), "1815");
    EXPECT_EQ(error.getSecondaryErrorMessage(), "Downloader: the download was cancelled");
  }
  EXPECT_EQ(leftOverFolders(), 0u);
}

TEST_F(FetchTest, TokensThatWouldAddHeadersAreRefusedUnseen) {
  LocalHttpServer server({200, manifestText(sampleManifest())});
  try {
    FileManifestRepoUtil().fetchFromRepository(utf16(server.baseUrl() + "/"), u"abc\r\nX-Injected: 1", u"", u"");
    FAIL() << "accepted";
  } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
    EXPECT_EQ(error.getErrorCode(), "1815");
    EXPECT_EQ(std::string(error.what()).find("abc"), std::string::npos);
  }
  EXPECT_TRUE(server.requests().empty());
}

// What a hostile or careless repository makes of a fetch: a clear failure, no secret in any text or log record,
// nothing left behind.
TEST_F(FetchTest, HostileRepositoriesAreRefusedWithoutSecrets) {
  constexpr char kSecret[] = "S3CRET";
  const std::string manifest = manifestText(sampleManifest());
  LocalHttpServer::Response streamedTooLarge(200, std::string(16 * 1024 * 1024 + 1, 'x'));
  streamedTooLarge.sendsLength = false;
  LocalHttpServer::Response declaredTooLarge(200, manifest);
  declaredTooLarge.declaredLength = 16 * 1024 * 1024 + 1;
  LocalHttpServer::Response trickling(200, manifest);
  trickling.byteInterval = std::chrono::milliseconds(100);
  struct Case {
    const char* name;
    std::optional<LocalHttpServer::Response> response;  // none: no server, the URL is used as given
    std::string repoUrl;                                // "BASE" stands for the server's base URL
    std::string code;
    std::string secondary;  // "BASE" as above; empty: only checked for secrets
    bool requestSent;
  };
  const Case cases[] = {
      {"token over http to another host", std::nullopt, "http://repo.invalid/r/", "1815",
       "Refused to send the access token over http:// to host 'repo.invalid': only https:// or a loopback address "
       "may carry it",
       false},
      {"token over ftp to another host", std::nullopt, "ftp://user:S3CRET@files.invalid/r/", "1815",
       "Refused to send the access token over ftp:// to host 'files.invalid': only https:// or a loopback address "
       "may carry it",
       false},
      {"credentials and query in the URL of a 401", LocalHttpServer::Response(401, "denied"),
       "http://user:S3CRET@BASE/r/?sig=S3CRET&", "1819", "http://BASE/r/", true},
      {"credentials and query in the URL of a 404", LocalHttpServer::Response(404, "missing"),
       "http://user:S3CRET@BASE/r/?sig=S3CRET&", "1820", "http://BASE/r/", true},
      {"credentials after one slash in the URL of a 401", LocalHttpServer::Response(401, "denied"),
       "http:/user:S3CRET@BASE/r/?sig=S3CRET&", "1819", "http:/BASE/r/", true},
      {"credentials after three slashes in the URL of a 404", LocalHttpServer::Response(404, "missing"),
       "http:///user:S3CRET@BASE/r/?sig=S3CRET&", "1820", "http:///BASE/r/", true},
      {"credentials and fragment in the URL of a 404", LocalHttpServer::Response(404, "missing"),
       "http://us%40er:S3CRET@BASE/r/#S3CRET", "1820", "http://BASE/r/", true},
      {"body above 16 MiB", streamedTooLarge, "http://BASE/r/", "1814",
       "Downloader: the response is larger than 16777216 bytes", true},
      {"declared length above 16 MiB", declaredTooLarge, "http://BASE/r/", "1814",
       "Downloader: the response is larger than 16777216 bytes", true},
      {"redirect to a file URL", LocalHttpServer::Response(302, "", {}, "file:///etc/hostname"), "http://BASE/r/",
       "1814", "", true},
      {"slower than the low bound over the stall period", trickling, "http://BASE/r/", "1813", "", true},
  };
  install::downloader::Downloader::setStallPeriodForTesting(std::chrono::seconds(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<LocalHttpServer> server;
    if (c.response) server.emplace(*c.response);
    const std::string base = server ? server->baseUrl().substr(7) : "";
    const auto withBase = [&](std::string text) {
      if (const std::size_t at = text.find("BASE"); at != std::string::npos) text.replace(at, 4, base);
      return text;
    };
    foundation::log::RecordCapture capture;
    const auto started = std::chrono::steady_clock::now();
    try {
      FileManifestRepoUtil().fetchFromRepository(utf16(withBase(c.repoUrl)), u"S3CRET", u"proxy-user", u"S3CRET");
      ADD_FAILURE() << "no failure";
    } catch (const install::cpputil::InstallerException& error) {
      EXPECT_EQ(error.getErrorCode(), c.code);
      EXPECT_EQ(error.getLocation(), kDownloadLocation);
      if (!c.secondary.empty()) EXPECT_EQ(error.getSecondaryErrorMessage(), withBase(c.secondary));
      for (const std::string& text : {std::string(error.what()), error.getPrimaryErrorMessage(),
                                      error.getSecondaryErrorMessage(), error.getLocation()}) {
        EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
      }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    for (const auto& record : capture.records()) {
      EXPECT_EQ(record.message.find(kSecret), std::string::npos) << record.message;
    }
    if (server) EXPECT_EQ(server->requests().empty(), !c.requestSent);
    EXPECT_EQ(leftOverFolders(), 0u);
  }
  install::downloader::Downloader::setStallPeriodForTesting(std::chrono::seconds(0));
}

// Without a token, every scheme the repository configuration accepts is fetched as before.
TEST_F(FetchTest, AnonymousFetchesKeepEveryScheme) {
  LocalHttpServer server({200, manifestText(sampleManifest())});
  const std::string localhost = "http://localhost:" + server.baseUrl().substr(server.baseUrl().rfind(':') + 1);
  EXPECT_EQ(FileManifestRepoUtil().fetchFromRepository(utf16(localhost + "/r/"), u"", u"", u"").year, 2025);
  EXPECT_EQ(FileManifestRepoUtil().fetchFromRepository(utf16(localhost + "/r/"), u"token", u"", u"").year, 2025);
  try {
    FileManifestRepoUtil().fetchFromRepository(
        u"ftp://127.0.0.1:" + utf16(std::to_string(LocalHttpServer::unusedPort())) + u"/r/", u"", u"", u"");
    FAIL() << "no failure";
  } catch (const install::repository_adapter::RepoAdapterProductInfoDownloadException& error) {
    EXPECT_EQ(error.getErrorCode(), "1814");  // reached the transfer: nothing listens there
  }
}

}  // namespace
