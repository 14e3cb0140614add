#include "qvinstall_downloader/Downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "qvinstall_downloader/testing/LocalHttpServer.h"
#include "support/testing/ScratchFolder.h"
#include "support/testing/SafeWriteCases.h"

namespace {

using install::downloader::Downloader;
using install::downloader::testing::LocalHttpServer;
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

}  // namespace
