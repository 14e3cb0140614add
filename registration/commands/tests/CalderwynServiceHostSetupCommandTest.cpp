/*
 * Runs the service host setup command against a scripted fake service and compares the exact
 * calls, log lines and archives left on disk with what each scenario expects. The fixture
 * registers a fake bundle whose start hands the framework one shared fake; a test sets that fake's
 * answers, runs a fresh command in a fresh framework, then reads back the recorded calls. The
 * download tests reuse this fixture with shipped archives on disk and a subclassed command that
 * turns downloading on. Answers must be set before a run, because a run clears the recorded calls
 * and the log but leaves the answers in place.
 */
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/CalderwynServiceHostSetupCommand.h"
#include "cppmicroservices/BundleContext.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "qvdesktopservicesetup/DesktopServiceSetupUtility.h"

namespace setupsteps_test {
namespace {

using install::desktopservicesetup::DesktopServiceSetupConnectionFailureException;
using install::desktopservicesetup::DesktopServiceSetupUtility;
using registration::commands::CalderwynServiceHostSetupCommand;
namespace layer = foundation::cppmicroservices;
using Lines = std::vector<std::string>;

constexpr const char* kFakeBundle = "desktopservicesetup_fake";
// The expected folders carry the placeholder because the real product root lies in a temporary
// folder known only at run time; shown() makes the same substitution in the recorded arguments.
constexpr const char* kCurrent = "<root>/sys/qvds/tuxamd64";
constexpr const char* kTemp = "<root>/sys/qvds/tuxamd64/_tempinstaller_tuxamd64";

/// A service-setup service that records its calls (with the product root shown as "<root>") and
/// answers each operation through `answers` (0, or true for the version query, when not set).
class FakeServiceSetup : public DesktopServiceSetupUtility {
 public:
  using Answer = std::function<int()>;

  int installInstaller(const std::u16string& folder, const std::u16string& archiveName) override {
    return record("installInstaller", {folder, archiveName});
  }
  int installPackages(const std::u16string& packageFolder, const std::u16string& installFolder,
                      bool replaceInstalled) override {
    return record("installPackages", {packageFolder, installFolder, flag(replaceInstalled)});
  }
  int removeSource(const std::u16string& folder) override { return record("removeSource", {folder}); }
  int downloadInstaller(const std::u16string& productRoot, const std::u16string& destinationFolder) override {
    return record("downloadInstaller", {productRoot, destinationFolder});
  }
  int downloadPackages(const std::u16string& packageFolder, const std::u16string& installFolder,
                       bool replaceExisting) override {
    return record("downloadPackages", {packageFolder, installFolder, flag(replaceExisting)});
  }
  // Does not go through record(), because an operation without an answer means true here, while
  // record() would return 0, which reads as false. Both versions are filled in before the answer
  // runs, so they are set even when the answer throws.
  bool isShippedVersionLatest(const std::u16string& productRoot, std::string& shippedVersion,
                              std::string& latestVersion) override {
    shippedVersion = "24.1.0";
    latestVersion = "24.2.7";
    calls.push_back("isShippedVersionLatest(" + shown(productRoot) + ")");
    const auto answer = answers.find("isShippedVersionLatest");
    // An answer of 0 means a newer version exists and any other number means the shipped one is
    // the latest, so returns(0) leads to a download and returns(1) does not.
    return answer == answers.end() || answer->second() != 0;
  }

  // Prefix that shown() replaces. An empty root switches the replacement off, which the test with
  // relative folders needs.
  std::string root;
  // Keyed by the bare operation name. A key that matches no operation has no effect, so a misspelt
  // one leaves the default answer in place.
  std::map<std::string, Answer> answers;
  Lines calls;

 private:
  static std::u16string flag(bool value) { return value ? u"true" : u"false"; }

  // Replaces the root only at the start of the text, since rfind with position 0 can match nowhere
  // else. With root "/t/korven", "/t/korven/sys" becomes "<root>/sys", while an archive name such
  // as "qdz.zip" stays as it is.
  std::string shown(const std::u16string& text) const {
    std::string shownText = fl::i18n::ustring_to_utf8(text);
    if (!root.empty() && shownText.rfind(root, 0) == 0) {
      shownText.replace(0, root.size(), "<root>");
    }
    return shownText;
  }

  int record(const std::string& operation, std::initializer_list<std::u16string> arguments) {
    std::string call = operation + "(";
    for (const std::u16string& argument : arguments) {
      // The last character written decides the separator: nothing after the opening bracket, ", "
      // before later arguments. The arguments "a" and "b" turn "op(" into "op(a" and then "op(a,
      // b".
      call += (call.back() == '(' ? "" : ", ") + shown(argument);
    }
    // The call is stored before its answer runs, so an operation that throws still appears in the
    // list.
    calls.push_back(call + ")");
    const auto answer = answers.find(operation);
    return answer == answers.end() ? 0 : answer->second();
  }
};

/// The command with the download of the latest version switched on.
class DownloadingServiceHostSetupCommand : public CalderwynServiceHostSetupCommand {
 public:
  using CalderwynServiceHostSetupCommand::CalderwynServiceHostSetupCommand;
  // The base class must answer false, since a plain command makes no version query even when the
  // service offers a newer version; this override is how the tests reach the download path.
  bool shouldDownloadLatestZrb() const override { return true; }
};

/// What the fake bundle does when it starts.
enum class FakeBundle { registersService, registersNothing, failsToStart };

// The bundle callback reaches the members through `this`. m_starts, m_bundle and m_service are
// declared before the framework and the registration, so they are destroyed after both; keep that
// order when adding members.
class ServiceHostSetupTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_root = folder() / "korven";
    // Must be set before the command runs, or the recorded calls would show the full temporary
    // path instead of "<root>".
    m_service->root = m_root.string();
    placeBundle(m_root);
  }

  /// Puts the fake bundle into the service-setup bundle folder below `root`.
  static void placeBundle(const stdfs::path& root) {
    // The bundle file is empty. Its name, the same one m_fakeBundle is registered under, is what
    // ties it to startFake().
    writeText(root / "bin/tuxamd64/desktopservicesetup/install/desktopservicesetup/implementation" /
                  (std::string(kFakeBundle) + ".bundle"),
              "");
  }

  static registration::utility::Options enabled(const std::string& root) {
    return options({{Keys::zrbEnabled, "true"}, {Keys::korvenRoot, root}});
  }

  /// Runs `execute` of a fresh command of type `Command` in a fresh framework.
  template <class Command = CalderwynServiceHostSetupCommand>
  void runExecute() {
    // A new framework makes the bundle start again, so a change of m_bundle between two runs of
    // one test takes effect. The fake service itself lives on, which is why its calls are cleared
    // separately.
    m_framework.emplace();
    m_service->calls.clear();
    restartLog();
    Command(enabled(m_root.string())).execute();
  }

  stdfs::path current() const { return m_root / "sys/qvds/tuxamd64"; }
  stdfs::path temp() const { return current() / "_tempinstaller_tuxamd64"; }

  /// The service calls of an installation from the shipped archives, removal included.
  const std::string m_shippedInstallation[3] = {
      std::string("installInstaller(") + kCurrent + ", qdz.zip)",
      std::string("installPackages(") + kCurrent + ", " + kCurrent + ", true)",
      std::string("removeSource(") + kTemp + ")"};
  stdfs::path m_root;
  // Counts start attempts, including those that then fail, because startFake() increments it
  // before anything else.
  int m_starts = 0;
  FakeBundle m_bundle = FakeBundle::registersService;
  // Shared with the framework once registered; the fixture's own reference lets a test read the
  // calls whatever becomes of the framework.
  std::shared_ptr<FakeServiceSetup> m_service = std::make_shared<FakeServiceSetup>();
  // Created with the fixture, so tests that execute a command directly, without runExecute(), have
  // a framework as well.
  std::optional<layer::ScopedFramework> m_framework{std::in_place};
  const layer::BundleRegistration m_fakeBundle{kFakeBundle,
                                               [this](cppmicroservices::BundleContext context) { startFake(context); }};

 private:
  void startFake(cppmicroservices::BundleContext context) {
    ++m_starts;
    if (m_bundle == FakeBundle::failsToStart) {
      throw std::runtime_error("bundle start failed");
    }
    if (m_bundle == FakeBundle::registersService) {
      context.RegisterService<DesktopServiceSetupUtility>(m_service);
    }
  }
};

FakeServiceSetup::Answer returns(int status) {
  return [status] { return status; };
}

// The text is captured by value because the argument may be a temporary. The explicit int return
// type is needed: a body that only throws would be deduced as void, which cannot be stored as an
// Answer.
FakeServiceSetup::Answer throwsRuntimeError(const std::string& text) {
  return [text]() -> int { throw std::runtime_error(text); };
}

TEST_F(ServiceHostSetupTest, ADisabledServiceHostAndUndoDoNothing) {
  CalderwynServiceHostSetupCommand(options({{Keys::korvenRoot, m_root.string()}})).execute();
  CalderwynServiceHostSetupCommand(enabled(m_root.string())).undo();
  // A count of zero is stronger than an empty call list: it shows that neither the disabled
  // command nor undo() even started the bundle.
  EXPECT_EQ(m_starts, 0);
  EXPECT_TRUE(m_service->calls.empty());
  EXPECT_TRUE(logLines().empty());
}

TEST_F(ServiceHostSetupTest, InstallsFromTheShippedArchivesAndRemovesTheDownloadFolder) {
  // Opened before the loop, so it collects the traces of all the runs; the check at the end looks
  // only at the first line, which comes from the first run.
  const layer::detail::ScopedTraceCapture trace;
  const std::string& installInstaller = m_shippedInstallation[0];
  const std::string& installPackages = m_shippedInstallation[1];
  const std::string& removeSource = m_shippedInstallation[2];
  const std::string completed = "Completed installing CalderWyn Service Host from shipped packages";
  struct Case {
    const char* what;
    std::map<std::string, FakeServiceSetup::Answer> answers;
    Lines log;
    Lines calls;
  };
  // The expected calls show which steps a failure skips. Status 3 from the installer step leaves
  // out the packages step, yet the removal still follows. An exception in the packages step gives
  // two lines, its text and then error code 6, and an exception from the removal changes neither
  // the log nor the outcome.
  const Case cases[] = {
      {"both succeed", {}, {completed}, {installInstaller, installPackages, removeSource}},
      {"installer fails",
       {{"installInstaller", returns(3)}},
       {"Failed to install CalderWyn Service Host with error code: 3"},
       {installInstaller, removeSource}},
      {"packages fail",
       {{"installPackages", returns(-2)}},
       {"Failed to install CalderWyn Service Host with error code: -2"},
       {installInstaller, installPackages, removeSource}},
      {"packages throw",
       {{"installPackages", throwsRuntimeError("disk full")}},
       {"Failed to install the CalderWyn Service Host from shipped packages with exception: disk full",
        "Failed to install CalderWyn Service Host with error code: 6"},
       {installInstaller, installPackages, removeSource}},
      {"removal throws a non-standard exception",
       {{"removeSource", []() -> int { throw 42; }}},
       {completed},
       {installInstaller, installPackages, removeSource}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole map, so a failure set for one case does not carry over into the next.
    m_service->answers = c.answers;
    runExecute();
    // Every run logs this line first, so the cases list only what comes after it.
    Lines log{"Installing CalderWyn Service Host"};
    log.insert(log.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(logLines(), log);
    EXPECT_EQ(m_service->calls, c.calls);
  }
  EXPECT_EQ(trace.lines().front(),
            "getService<install::desktopservicesetup::DesktopServiceSetupUtility>: found [1] services.");
}

TEST_F(ServiceHostSetupTest, NoServiceOrAFailedBundleStartEndsBeforeTheInstallation) {
  const layer::detail::ScopedTraceCapture trace;
  m_bundle = FakeBundle::registersNothing;
  runExecute();
  // With no service registered the command ends without a log line; the trace is the only sign
  // that the lookup took place.
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(trace.lines(), Lines{"getService found [0] services."});

  m_bundle = FakeBundle::failsToStart;
  runExecute();
  // The exception thrown in startFake() ends up as this one log line, and execute() itself returns
  // normally.
  EXPECT_EQ(logLines(), Lines{"Failed to get CalderWyn Service Host utility service pointer: bundle start failed"});
  EXPECT_TRUE(m_service->calls.empty());
}

TEST_F(ServiceHostSetupTest, AnEmptyProductRootGivesFoldersRelativeToTheWorkingFolder) {
  // With an empty root the bundle folder is looked up relative to the working folder, so a second
  // bundle has to lie directly below the temporary folder.
  placeBundle(folder());
  m_service->root.clear();
  const stdfs::path previous = stdfs::current_path();
  stdfs::current_path(folder());
  CalderwynServiceHostSetupCommand(enabled("")).execute();
  // The working folder belongs to the whole process, so it is put back before the results are
  // checked.
  stdfs::current_path(previous);
  // The folders begin with "sys", not "/sys": an empty root must not turn them into absolute
  // paths.
  EXPECT_EQ(m_service->calls, (Lines{"installInstaller(sys/qvds/tuxamd64, qdz.zip)",
                                     "installPackages(sys/qvds/tuxamd64, sys/qvds/tuxamd64, true)",
                                     "removeSource(sys/qvds/tuxamd64/_tempinstaller_tuxamd64)"}));
}

TEST_F(ServiceHostSetupTest, TheDownloadedArchiveIsTheEntryEndingInZip) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string name;
  };
  // The name has to end in exactly ".zip". "archive.ZIP" differs in case, "archive.zip.part" has
  // more after it, and "zip" lacks the dot.
  const Case cases[] = {
      {"no folder", {}, ""},
      {"no archive", {"notes.txt", "archive.ZIP", "archive.zip.part", "zip"}, ""},
      {"one archive", {"notes.txt", "latest.zip"}, "latest.zip"},
      {"a folder counts too", {"unpacked.zip/inside.txt"}, "unpacked.zip"},
  };
  const CalderwynServiceHostSetupCommand command(enabled(m_root.string()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the case without files nothing is written afterwards, so this also creates the state in
    // which the folder does not exist.
    stdfs::remove_all(folder() / "downloads");
    for (const std::string& file : c.files) {
      writeText(folder() / "downloads" / file, "");
    }
    EXPECT_EQ(fl::i18n::ustring_to_utf8(
                  command.getDownloadedZrbInstallerOrPkgZipName(fl::filesystem::upath(u16(folder() / "downloads")))),
              c.name);
  }
  EXPECT_EQ(command.getDownloadedZrbInstallerOrPkgZipName(fl::filesystem::upath()), u"");
}

// The archives hold distinct texts, "shipped ..." or "latest ...", so reading them after a run
// tells which version ended up in the shipped location.
class DownloadLatestTest : public ServiceHostSetupTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets m_root, from which current() and temp() derive their paths.
    ServiceHostSetupTest::SetUp();
    writeText(current() / "qdz.zip", "shipped installer");
    writeText(current() / "packages/tuxamd64/calderwynservicehost.zip", "shipped package");
    useLatestDownloads();
  }

  /// A service that reports a newer version and downloads its archives.
  void useLatestDownloads() {
    // The downloaded names carry the version and differ from the shipped names, so the command has
    // to look up what arrived. The files are written only when the command calls the operation.
    m_service->answers = {
        {"isShippedVersionLatest", returns(0)},
        {"downloadInstaller", [this] { return download(temp() / "qdz_24.2.7.zip", "latest installer"); }},
        {"downloadPackages",
         [this] { return download(temp() / "packages/tuxamd64/calderwynservicehost_24.2.7.zip", "latest package"); }},
    };
  }

  static int download(const stdfs::path& file, const std::string& text) {
    writeText(file, text);
    return 0;
  }

  // Joins both contents into one string, so a single comparison also catches the case where only
  // one of the two archives was replaced.
  std::string shippedArchives() const {
    return readFile(current() / "qdz.zip") + " + " + readFile(current() / "packages/tuxamd64/calderwynservicehost.zip");
  }

  const std::string m_isLatest = "isShippedVersionLatest(<root>)";
  const Lines m_versionLines = {"The shipped CalderWyn Service Host package is not latest version",
                                "Shipped CalderWyn Service Host version: 24.1.0",
                                "Latest CalderWyn Service Host version: 24.2.7"};
};

TEST_F(DownloadLatestTest, TheBaseCommandNeverAsksForTheLatestVersion) {
  // The fake is set up to offer a newer version, so the absence of a version query comes from the
  // command and not from the service's answer.
  runExecute();
  EXPECT_EQ(m_service->calls, Lines(std::begin(m_shippedInstallation), std::end(m_shippedInstallation)));
}

TEST_F(DownloadLatestTest, InstallsTheLatestVersionAndKeepsItsArchives) {
  runExecute<DownloadingServiceHostSetupCommand>();
  Lines log{"Installing CalderWyn Service Host"};
  log.insert(log.end(), m_versionLines.begin(), m_versionLines.end());
  log.insert(log.end(), {"Downloading the latest version of CalderWyn Service Host Installer",
                         "Completed downloading the latest version of CalderWyn Service Host Installer",
                         "Downloading the latest version of CalderWyn Service Host",
                         "Completed downloading the latest version of CalderWyn Service Host",
                         "Completed installing the latest version of CalderWyn Service Host"});
  EXPECT_EQ(logLines(), log);
  // Each download is followed by the installation of what it brought, and the download folder is
  // removed last. The installer archive is passed under its versioned name, as found in that
  // folder.
  EXPECT_EQ(m_service->calls, (Lines{m_isLatest, std::string("downloadInstaller(<root>, ") + kTemp + ")",
                                     std::string("installInstaller(") + kTemp + ", qdz_24.2.7.zip)",
                                     std::string("downloadPackages(") + kTemp + ", " + kTemp + ", true)",
                                     std::string("installPackages(") + kTemp + ", " + kTemp + ", true)",
                                     std::string("removeSource(") + kTemp + ")"}));
  // The shipped files keep their names but now hold the downloaded contents.
  EXPECT_EQ(shippedArchives(), "latest installer + latest package");
}

TEST_F(DownloadLatestTest, AShippedArchiveBehindALinkKeepsTheLinkAndItsMode) {
  const stdfs::path installer = current() / "qdz.zip";
  // The link is created at this very path, which fails while the file written by SetUp() is still
  // there.
  stdfs::remove(installer);
  const stdfs::path file = privateFileBehindLink(installer, "shipped installer");
  runExecute<DownloadingServiceHostSetupCommand>();
  expectPrivateFileBehindLink(installer, file, "latest installer");
  EXPECT_EQ(shippedArchives(), "latest installer + latest package");
}

TEST_F(DownloadLatestTest, FallsBackToTheShippedArchives) {
  const std::string downloading = "Downloading the latest version of CalderWyn Service Host Installer";
  const std::string completed = "Completed installing CalderWyn Service Host from shipped packages";
  struct Case {
    const char* what;
    std::map<std::string, FakeServiceSetup::Answer> answers;
    Lines log;
    Lines downloadCalls;
  };
  // Each case ends in an installation from the shipped archives. They differ in how far the
  // download got: an unreachable service or a current version makes no download call, while a
  // failing or throwing download makes one and logs the version lines first.
  const Case cases[] = {
      {"version service unreachable",
       {{"isShippedVersionLatest",
         []() -> int { throw DesktopServiceSetupConnectionFailureException("no route to host"); }}},
       {"Failed to connect to CalderWyn Service Host latest version web service", completed},
       {}},
      {"shipped version is the latest", {{"isShippedVersionLatest", returns(1)}}, {completed}, {}},
      {"download fails with status 4",
       {{"downloadInstaller", returns(4)}},
       {m_versionLines[0], m_versionLines[1], m_versionLines[2], downloading, completed},
       {std::string("downloadInstaller(<root>, ") + kTemp + ")"}},
      {"download fails, then the shipped installer with status 3",
       {{"downloadInstaller", returns(4)}, {"installInstaller", returns(3)}},
       {m_versionLines[0], m_versionLines[1], m_versionLines[2], downloading,
        "Failed to install CalderWyn Service Host with error code: 3"},
       {std::string("downloadInstaller(<root>, ") + kTemp + ")"}},
      {"download throws",
       {{"downloadInstaller", throwsRuntimeError("timeout")}},
       {m_versionLines[0], m_versionLines[1], m_versionLines[2], downloading,
        "Failed to download and install the latest version of CalderWyn Service Host with exception: timeout",
        completed},
       {std::string("downloadInstaller(<root>, ") + kTemp + ")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useLatestDownloads();
    // Lays the case's answers over the working defaults, so operations it does not name still
    // succeed.
    for (const auto& [operation, answer] : c.answers) {
      m_service->answers[operation] = answer;
    }
    runExecute<DownloadingServiceHostSetupCommand>();
    Lines log{"Installing CalderWyn Service Host"};
    log.insert(log.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(logLines(), log);
    Lines calls{m_isLatest};
    calls.insert(calls.end(), c.downloadCalls.begin(), c.downloadCalls.end());
    // The one case that sets this answer makes the shipped installer fail, so installPackages,
    // element 1 of the array, is left out of the expected calls.
    if (c.answers.count("installInstaller") != 0) {
      calls.insert(calls.end(), {m_shippedInstallation[0], m_shippedInstallation[2]});
    } else {
      calls.insert(calls.end(), std::begin(m_shippedInstallation), std::end(m_shippedInstallation));
    }
    EXPECT_EQ(m_service->calls, calls);
    // Whatever made the download fail, the shipped archives must still hold their own contents.
    EXPECT_EQ(shippedArchives(), "shipped installer + shipped package");
  }
}

TEST_F(DownloadLatestTest, ADownloadWithoutPackageArchiveLeavesTheShippedArchives) {
  // Reports success but writes no file, so the download folder holds an installer archive and no
  // package archive.
  m_service->answers["downloadPackages"] = returns(0);
  runExecute<DownloadingServiceHostSetupCommand>();
  const Lines log = logLines();
  // Stops the test here if there are fewer than two lines, because size() - 2 would wrap around
  // below.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Completed installing the latest version of CalderWyn Service Host");
  EXPECT_EQ(log.back(),
            "Failed to overwrite the shipped CalderWyn Service Host package with the latest downloaded package");
  EXPECT_EQ(m_service->calls.back(), std::string("removeSource(") + kTemp + ")");
  // The installer archive did arrive, yet it is not copied on its own: the shipped pair stays as
  // it was.
  EXPECT_EQ(shippedArchives(), "shipped installer + shipped package");
}

}  // namespace
}  // namespace setupsteps_test
