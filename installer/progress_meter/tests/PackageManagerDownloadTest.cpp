#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "installer/progress_meter/ProgressMeter.h"
#include "installer/progress_meter/detail/PackageManagerDownloadUrl.h"
#include "installer/progress_meter/tests/FakeInstaller.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_downloader/testing/LocalHttpServer.h"
#include "support/testing/ScratchFolder.h"

namespace {

using install::progress_meter::ProgressMeter;
using progress_meter_test::utf8;

namespace detail = install::progress_meter::detail;
namespace stdfs = std::filesystem;

const std::string kEndpoint = utf8(detail::kDefaultKpmDownloadEndpoint);

struct RecordedTransfer {
  std::string url;
  std::string target;
  int progressReports = 0;
  bool cancelled = false;
};

struct Transfers {
  std::vector<RecordedTransfer> done;
  std::string failOnUrl;
};

// Reports progress twice and records whether the facade cancelled it.
class FakeDownloader : public install::downloader::Downloader {
 public:
  FakeDownloader(std::shared_ptr<Transfers> transfers, const std::string& url, const std::u16string& target)
      : Downloader(url, target), m_transfers(std::move(transfers)), m_transfer{url, utf8(target)} {}

  void cancel() override { m_transfer.cancelled = true; }
  void performDownload() override {
    for (int report = 0; report < 2 && !m_transfer.cancelled; ++report) {
      ++m_transfer.progressReports;
      reportProgress(report, 2);
    }
    m_transfers->done.push_back(m_transfer);
    if (m_transfer.url == m_transfers->failOnUrl) {
      throw std::runtime_error("Downloader: runtime error 404");
    }
  }

 private:
  std::shared_ptr<Transfers> m_transfers;
  RecordedTransfer m_transfer;
};

class DownloadingMeter : public ProgressMeter {
 public:
  explicit DownloadingMeter(std::shared_ptr<Transfers> transfers) : m_transfers(std::move(transfers)) {}

  std::shared_ptr<install::downloader::Downloader> getDownloaderInstance(const std::string& url,
                                                                         const std::u16string& target) const override {
    return std::make_shared<FakeDownloader>(m_transfers, url, target);
  }

 private:
  std::shared_ptr<Transfers> m_transfers;
};

// Clears the interrupt flag whatever a test does with it.
class InterruptFlagGuard {
 public:
  InterruptFlagGuard() { install::cpputil::interrupt::clear(); }
  ~InterruptFlagGuard() { install::cpputil::interrupt::clear(); }
};

struct PlatformCase {
  std::u16string folder;
  std::u16string platform;
  std::string url;
  std::string target;
};

const PlatformCase kPlatformCases[] = {
    {u"F", u"tuxamd64", kEndpoint + "/kpm/tuxamd64/kpm", "F/kpm/tuxamd64/kpm"},
    {u"F", u"win64", kEndpoint + "/kpm/win64/kpm", "F/kpm/win64/kpm.exe"},
    {u"F", u"WIN64", kEndpoint + "/kpm/WIN64/kpm", "F/kpm/WIN64/kpm"},
    {u"F", u"win64x", kEndpoint + "/kpm/win64x/kpm", "F/kpm/win64x/kpm"},
    {u"/tmp/F/", u"maca64", kEndpoint + "/kpm/maca64/kpm", "/tmp/F//kpm/maca64/kpm"},
    {u"F", u"glnx_a-64", kEndpoint + "/kpm/glnx_a-64/kpm", "F/kpm/glnx_a-64/kpm"},
};

TEST(PackageManagerDownloadTest, EachPlatformIsDownloadedFromItsUrlToItsPlaceInTheFolder) {
  const InterruptFlagGuard flag;
  for (const PlatformCase& c : kPlatformCases) {
    SCOPED_TRACE(c.target);
    const auto transfers = std::make_shared<Transfers>();
    DownloadingMeter(transfers).downloadKPM(c.folder, {c.platform});
    ASSERT_EQ(transfers->done.size(), 1u);
    EXPECT_EQ(transfers->done[0].url, c.url);
    EXPECT_EQ(transfers->done[0].target, c.target);
    EXPECT_EQ(transfers->done[0].progressReports, 2);
    EXPECT_FALSE(transfers->done[0].cancelled);
  }
}

TEST(PackageManagerDownloadTest, PlatformsAreDownloadedInOrderAndTheFirstFailureEndsTheList) {
  const InterruptFlagGuard flag;
  const auto transfers = std::make_shared<Transfers>();
  const DownloadingMeter meter(transfers);
  meter.downloadKPM(u"F", {});
  EXPECT_TRUE(transfers->done.empty());

  meter.downloadKPM(u"F", {u"win64", u"win64"});
  ASSERT_EQ(transfers->done.size(), 2u);
  EXPECT_EQ(transfers->done[1].target, "F/kpm/win64/kpm.exe");

  transfers->done.clear();
  transfers->failOnUrl = kEndpoint + "/kpm/win64/kpm";
  EXPECT_THROW(meter.downloadKPM(u"F", {u"tuxamd64", u"win64", u"maca64"}), std::runtime_error);
  ASSERT_EQ(transfers->done.size(), 2u);
  EXPECT_EQ(transfers->done[0].target, "F/kpm/tuxamd64/kpm");
}

TEST(PackageManagerDownloadTest, AnInterruptCancelsEveryTransferAtItsFirstProgressReport) {
  const InterruptFlagGuard flag;
  install::cpputil::interrupt::set();
  const auto transfers = std::make_shared<Transfers>();
  DownloadingMeter(transfers).downloadKPM(u"F", {u"tuxamd64", u"win64"});
  ASSERT_EQ(transfers->done.size(), 2u);
  for (const RecordedTransfer& transfer : transfers->done) {
    EXPECT_TRUE(transfer.cancelled);
    EXPECT_EQ(transfer.progressReports, 1);
  }
}

TEST(PackageManagerDownloadTest, APlatformCodeOrFolderThatWouldMoveTheUrlOrTheFileIsRefusedBeforeItsDownload) {
  const InterruptFlagGuard flag;
  for (const std::u16string platform :
       {u"", u"..", u"../../etc", u"a/b", u"x?y=1", u"x#y", u"$&", u"tux amd64", u"caf\u00e9"}) {
    SCOPED_TRACE(utf8(platform));
    const auto transfers = std::make_shared<Transfers>();
    EXPECT_THROW(DownloadingMeter(transfers).downloadKPM(u"F", {u"tuxamd64", platform}), std::invalid_argument);
    ASSERT_EQ(transfers->done.size(), 1u);
  }
  // An empty folder would put the file at the root of the file system.
  const auto transfers = std::make_shared<Transfers>();
  EXPECT_THROW(DownloadingMeter(transfers).downloadKPM(u"", {u"tuxamd64"}), std::invalid_argument);
  EXPECT_TRUE(transfers->done.empty());
}

TEST(PackageManagerDownloadTest, TheDefaultEndpointIsAnHttpsAddress) {
  EXPECT_TRUE(kEndpoint.starts_with("https://"));
  EXPECT_FALSE(kEndpoint.ends_with("/"));
}

// The default downloader stores the file under its place, creating the folders, through a temporary name.
class LocalServerMeter : public ProgressMeter {
 public:
  explicit LocalServerMeter(std::string baseUrl) : m_baseUrl(std::move(baseUrl)) {}

  std::shared_ptr<install::downloader::Downloader> getDownloaderInstance(const std::string& url,
                                                                         const std::u16string& target) const override {
    return ProgressMeter::getDownloaderInstance(m_baseUrl + url.substr(kEndpoint.size()), target);
  }

 private:
  std::string m_baseUrl;
};

TEST(PackageManagerDownloadTest, TheDefaultDownloaderStoresTheExecutableInFoldersItCreates) {
  const InterruptFlagGuard flag;
  const support::testing::ScratchFolder scratch("progressmeter-kpm-");
  const stdfs::path folder = scratch / "not yet created";
  install::downloader::testing::LocalHttpServer server({200, "executable bytes"});

  LocalServerMeter(server.baseUrl()).downloadKPM(fl::i18n::utf8_to_ustring(folder.string()), {u"win64"});

  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/kpm/win64/kpm");
  EXPECT_EQ(support::testing::readText(folder / "kpm" / "win64" / "kpm.exe"), "executable bytes");
  EXPECT_EQ(std::distance(stdfs::directory_iterator(folder / "kpm" / "win64"), stdfs::directory_iterator()), 1);
}

TEST(PackageManagerDownloadTest, AnInterruptedDefaultDownloadStopsAndLeavesNoFile) {
  const InterruptFlagGuard flag;
  const support::testing::ScratchFolder scratch("progressmeter-kpm-");
  const stdfs::path folder = scratch / "not yet created";
  install::downloader::testing::LocalHttpServer server(
      {200, std::string(1 << 20, 'x'), std::chrono::milliseconds(200)});
  install::cpputil::interrupt::set();

  EXPECT_THROW(
      LocalServerMeter(server.baseUrl()).downloadKPM(fl::i18n::utf8_to_ustring(folder.string()), {u"tuxamd64"}),
      std::runtime_error);

  EXPECT_TRUE(stdfs::is_empty(folder / "kpm" / "tuxamd64"));
}

}  // namespace
