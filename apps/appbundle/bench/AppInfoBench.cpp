// getAppInfo per call on a small package, beside two floors measured in the same run: a load of the same manifest
// on a serializer that is reused (with the goal for their ratio), and a read of the package's bytes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/appbundle/AppManifestSerializer.h"
#include "apps/appbundle/Kvappinstall.h"
#include "apps/appbundle/testing/AppPackageBuilder.h"
#include "qvi18n/i18n.h"

namespace {

namespace stdfs = std::filesystem;
using CalderWyn::addons::apps::AppManifest;
using CalderWyn::addons::apps::AppManifestSerializer;
using CalderWyn::addons::apps::Kvappinstall;

AppManifest smallManifest() {
  AppManifest m;
  m.GUID = "bench-app-0001";
  m.entryPoint = u"launch.kv";
  m.name = u"Bench App";
  m.version = u"1.0";
  m.createdByKORVENRelease = u"R2024a";
  m.numFiles = 1;
  m.supportedPlatforms = {u"glnxa64"};
  m.appEntries = {u"launch.kv"};
  return m;
}

// The largest accepted ratio of a getAppInfo call to a load on a reused serializer.
constexpr double kGoalOverReusedLoad = 1.5;

// For each call, the median over rounds of its time per call, in microseconds. The rounds of the calls take turns,
// so a change in the machine's pace during the run reaches every call alike.
std::vector<double> microsecondsPerCall(const std::vector<std::function<void()>>& calls) {
  constexpr int kRounds = 15;
  constexpr int kCallsPerRound = 200;
  for (const std::function<void()>& call : calls) {
    call();  // warm up: first-use set-up is not part of a call's cost
  }
  std::vector<std::vector<double>> rounds(calls.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t c = 0; c < calls.size(); ++c) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kCallsPerRound; ++i) calls[c]();
      const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
      rounds[c].push_back(elapsed.count() / kCallsPerRound);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& times : rounds) {
    std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
    medians.push_back(times[kRounds / 2]);
  }
  return medians;
}

}  // namespace

int main() {
  const stdfs::path folder = stdfs::temp_directory_path() / ("appinfo_bench_" + std::to_string(::getpid()));
  stdfs::create_directories(folder);
  const stdfs::path package = folder / "app.kvappinstall";
  std::ostringstream manifestText;
  opc::StdOStreamAdaptor manifestOut(manifestText);
  AppManifestSerializer().save(manifestOut, smallManifest());
  const std::string manifest = manifestText.str();
  appbundle_testing::writePackage(package, {{"appProperties", "/metadata/appProperties.xml"}},
                                  {{"metadata/appProperties.xml", manifest}, {"fsroot/launch.kv", "disp(1)\n"}});
  const std::u16string packagePath = fl::i18n::utf8_to_ustring(package.string());
  const std::uintmax_t packageSize = stdfs::file_size(package);

  Kvappinstall installer;
  AppManifestSerializer reused;
  const std::vector<double> times = microsecondsPerCall({
      [&] { installer.getAppInfo(packagePath); },
      [&] {
        std::istringstream in(manifest);
        opc::StdIStreamAdaptor stream(in);
        AppManifest out;
        reused.load(stream, out);
      },
      [&] {
        std::ifstream in(package, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
      },
  });
  const double getAppInfo = times[0];
  const double reusedLoad = times[1];
  const double packageRead = times[2];
  stdfs::remove_all(folder);

  std::printf("package: %ju bytes, manifest: %zu bytes\n", packageSize, manifest.size());
  std::printf("getAppInfo:                  %9.1f us per call\n", getAppInfo);
  const double loadRatio = getAppInfo / reusedLoad;
  std::printf("load on a reused serializer: %9.1f us per call  (getAppInfo / this: %.2f; goal: at most %.2f, %s)\n",
              reusedLoad, loadRatio, kGoalOverReusedLoad, loadRatio <= kGoalOverReusedLoad ? "met" : "MISSED");
  std::printf("read of the package's bytes: %9.1f us per call  (getAppInfo / this: %.2f)\n", packageRead,
              getAppInfo / packageRead);
  return 0;
}
