/*
 * Checks commands that start external programs by giving them small shell scripts, which append
 * the arguments they receive to one record file in the test folder. For launches that wait, the
 * record can be read as soon as the call returns. Detached launches are held back by a release
 * file that the test creates later, after which the test polls for the record. What the commands
 * report is compared through the log, and what the child prints must not reach the installer's own
 * streams.
 */
#include <fcntl.h>
#include <unistd.h>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/LaunchCppMicroServicesCacheExecutable.h"
#include "registration/commands/LaunchProoflineRegisterProduct.h"
#include "registration/commands/LaunchTelqSettingsExecutable.h"
#include "registration/commands/LaunchWebAppServerScripts.h"

namespace setupsteps_test {
namespace {

using fl::filesystem::upath;
using registration::commands::LaunchCppMicroServicesCacheExecutable;
using registration::commands::LaunchProoflineRegisterProduct;
using registration::commands::LaunchTelqSettingsExecutable;
using registration::commands::LaunchWebAppServerScripts;

// The record file is shared by the scripts of a test and grows with each run, so the number of
// "---" lines tells how many launches took place.
class LaunchCommandsTest : public CommandTest {
 protected:
  stdfs::path out() const { return folder() / "arguments"; }
  stdfs::path release() const { return folder() / "release"; }

  // A script that writes its arguments, one per line and then "---", to `out()` and ends with `status`;
  // it writes to its own output streams too, which must go nowhere. With `waitForRelease` it first
  // waits for `release()` to appear, so that a launch that waits for it would never return.
  stdfs::path recorder(const std::string& name, int status, bool waitForRelease = false) const {
    const stdfs::path script = folder() / name;
    std::string body = "echo child-noise; echo child-noise >&2\n";
    // The wait is limited to 1000 sleeps of 0.01 s, roughly ten seconds, so a script whose release
    // file never appears still comes to an end after a failed test.
    if (waitForRelease) {
      body += "i=0; while [ ! -e '" + release().string() + "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n";
    } else {
      // The pause makes a missing wait visible: a launch that returned early would be checked
      // before the record exists, and `recorded()` would give "<not run>".
      body += "sleep 0.1\n";
    }
    // The earlier record and the new block are joined in a ".new" file that is then renamed over
    // the record. A test that polls for the record therefore finds either none or a complete one.
    // On the first run `cat` has no file to read and its error is dropped. Called with a and b,
    // the script adds the lines a, b and "---".
    body += "{ cat '" + out().string() +
            "' 2>/dev/null; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo ---; } > '" + out().string() +
            ".new'\nmv '" + out().string() + ".new' '" + out().string() + "'\nexit " + std::to_string(status);
    writeScript(script, body);
    return script;
  }

  // A missing record gives its own text, so a child that never ran differs from one started
  // without arguments, which leaves "---".
  std::string recorded() const { return stdfs::exists(out()) ? readFile(out()) : std::string("<not run>"); }
};

TEST_F(LaunchCommandsTest, WaitedLaunchesLogTheOutcome) {
  struct Case {
    int status;
    std::vector<std::string> cacheLines;
    std::vector<std::string> prooflineLines;
  };
  // Both commands run the same script, so one status decides both outcomes; a status other than 0
  // is quoted in the log after "Error Code:".
  const Case cases[] = {
      {0,
       {"Generating manifest cache", "Successfully generated manifest cache"},
       {"Calling Proofline register product executable", "Successfully called Proofline register product executable"}},
      {1,
       {"Generating manifest cache", "Unable to generate manifest cache Error Code: 1"},
       {"Calling Proofline register product executable", "Unable to register proofline product Error Code: 1"}},
      {2,
       {"Generating manifest cache", "Unable to generate manifest cache Error Code: 2"},
       {"Calling Proofline register product executable", "Unable to register proofline product Error Code: 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const upath script(u16(recorder("tool", c.status)));
    // Without this the blocks of the previous case would still be in the record, and the first
    // check would see three instead of one.
    stdfs::remove(out());
    // The capture works on the file descriptors of the process, so it would also catch the
    // child-noise lines of a script that inherited them.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LaunchCppMicroServicesCacheExecutable(options({}), script).execute();
    // The launch waited: the child's record is complete when execute returns.
    EXPECT_EQ(recorded(), "---\n");
    LaunchProoflineRegisterProduct(options({}), script).execute();
    EXPECT_EQ(recorded(), "---\n---\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::vector<std::string> expected = c.cacheLines;
    expected.insert(expected.end(), c.prooflineLines.begin(), c.prooflineLines.end());
    EXPECT_EQ(logLines(), expected);
    // The next case compares the whole log, so the lines of this one have to go.
    restartLog();
  }
}

TEST_F(LaunchCommandsTest, WaitedLaunchThatCannotStartIsLoggedNotThrown) {
  const stdfs::path script = folder() / "not-executable";
  // The file exists but is written as plain text rather than as a script, so the commands get past
  // their existence check and fail only at the start itself.
  writeText(script, "#!/bin/sh\nexit 0\n");
  const LaunchCppMicroServicesCacheExecutable cache(options({}), upath(u16(script)));
  // Called directly, `launchExe` writes both the announcement and the failure; these are the first
  // two of the four lines checked below.
  EXPECT_FALSE(cache.launchExe({}));
  const LaunchProoflineRegisterProduct proofline(options({}), upath(u16(script)));
  proofline.execute();
  const std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Generating manifest cache");
  // `rfind` with position 0 can match only at the beginning, so this is a prefix test that leaves
  // the rest of the message open.
  EXPECT_EQ(lines[1].rfind("Unable to generate manifest cache:Cannot start " + script.string(), 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Calling Proofline register product executable");
  EXPECT_EQ(lines[3].rfind("Unable to register proofline product:Cannot start", 0), 0u) << lines[3];
}

// An empty path and a path to nothing are treated alike. Four calls give two lines, because `undo`
// stays silent.
TEST_F(LaunchCommandsTest, WaitedLaunchesNeedTheirExecutable) {
  for (const upath& path : {upath(), upath(u16(folder() / "missing"))}) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(path.string()));
    restartLog();
    const LaunchCppMicroServicesCacheExecutable cache(options({}), path);
    const LaunchProoflineRegisterProduct proofline(options({}), path);
    cache.execute();
    cache.undo();
    proofline.execute();
    proofline.undo();
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Manifest cache executable does not exist",
                                                    "Proofline register product executable does not exist"}));
  }
  // With an executable that does exist, `undo` still must not start it.
  const upath script(u16(recorder("tool", 0)));
  LaunchCppMicroServicesCacheExecutable(options({}), script).undo();
  LaunchProoflineRegisterProduct(options({}), script).undo();
  EXPECT_EQ(recorded(), "<not run>");
}

TEST_F(LaunchCommandsTest, ArgumentsReachTheChildAsGiven) {
  const LaunchCppMicroServicesCacheExecutable cache(options({}), upath(u16(recorder("tool", 0))));
  // The arguments hold a space, an empty text, shell syntax and quotes. Were they passed through a
  // shell command line, "two words" would be split and $HOME expanded; here each comes back as one
  // line, the empty one as a blank line.
  EXPECT_TRUE(cache.launchExe({"two words", "", "$HOME;rm -rf x", "'q'"}));
  EXPECT_EQ(recorded(), "two words\n\n$HOME;rm -rf x\n'q'\n---\n");
}

// Records what the telemetry command would start instead of starting it.
struct RecordingTelq : LaunchTelqSettingsExecutable {
  using LaunchTelqSettingsExecutable::LaunchTelqSettingsExecutable;
  // Returning true tells `execute` that the start succeeded, without a process being created.
  bool launchExe(const std::vector<std::string>& arguments) const override {
    launches.push_back(arguments);
    return true;
  }
  // Mutable because `launchExe` is const and has to stay so to override the base method.
  mutable std::vector<std::vector<std::string>> launches;
};

TEST_F(LaunchCommandsTest, TelemetryLaunchFollowsTheOptions) {
  const upath present(u16(recorder("telq", 0)));
  const upath missing(u16(folder() / "missing"));
  const std::map<std::string, std::string> base = {
      {Keys::korvenRoot, "/opt/korven root"}, {Keys::sessionKey, "key 42"}, {Keys::runKorvenTelq, "true"}};
  // `insert` keeps keys that are already present, so the values of a case win over the base. For
  // example, runKorvenTelq "false" in `extra` is not replaced by the "true" in `base`.
  auto with = [&](std::map<std::string, std::string> extra) {
    extra.insert(base.begin(), base.end());
    return options(extra);
  };
  struct Case {
    std::string name;
    registration::utility::Options options;
    upath executable;
    std::vector<std::vector<std::string>> launches;
  };
  // An empty outer list means no launch. The root with its space stays a single argument, and "-c"
  // is added only when improveKorvenSelected is "true".
  const Case cases[] = {
      {"not asked for", with({{Keys::runKorvenTelq, "false"}}), present, {}},
      {"missing", with({}), missing, {}},
      {"no usage reporting", with({}), present, {{"-m", "/opt/korven root", "-i", "key 42", "-s"}}},
      {"usage reporting",
       with({{Keys::improveKorvenSelected, "true"}}),
       present,
       {{"-m", "/opt/korven root", "-i", "key 42", "-s", "-c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordingTelq command(c.options, c.executable);
    command.execute();
    // A launch made by `undo` would show up as a further entry in `launches`.
    command.undo();
    EXPECT_EQ(command.launches, c.launches);
  }
  EXPECT_TRUE(logLines().empty());
}

TEST_F(LaunchCommandsTest, DetachedLaunchesDoNotWait) {
  // The script is set to end with 3, a status that a waited launch would log; here the log has to
  // stay empty.
  const upath telq(u16(recorder("telq", 3, true)));
  // The value "1" switches the launch on just as "true" does in the test above.
  const auto telqOptions = options({{Keys::korvenRoot, "/r"}, {Keys::sessionKey, "k"}, {Keys::runKorvenTelq, "1"}});
  LaunchTelqSettingsExecutable(telqOptions, telq).execute();
  // The child waits for the release file, so it cannot have finished: execute did not wait for it.
  EXPECT_FALSE(stdfs::exists(out()));
  // Releasing the child must come after the check above, or the record could already be there.
  writeText(release(), "");
  ASSERT_TRUE(waitForFile(out()));
  EXPECT_EQ(recorded(), "-m\n/r\n-i\nk\n-s\n---\n");
  EXPECT_TRUE(logLines().empty());

  const stdfs::path notExecutable = folder() / "plain";
  writeText(notExecutable, "#!/bin/sh\n");
  // A detached start that fails is told only by the return value, while the waited commands also
  // log it.
  EXPECT_FALSE(LaunchTelqSettingsExecutable(telqOptions, upath(u16(notExecutable))).launchExe({}));
  EXPECT_TRUE(logLines().empty());
}

TEST_F(LaunchCommandsTest, TelemetryChildSeesNoPrivateFileOfTheInstaller) {
  // Opened without close-on-exec, as a library of the installer might.
  const int secret = ::open((folder() / "secret").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(secret, 0);
  const stdfs::path telq = folder() / "telq";
  // A descriptor that survives exec keeps its number, so the script can look for that very number
  // under its own process in /proc. The answer is renamed into place, so polling cannot read it
  // half written.
  writeScript(telq, "if [ -e /proc/$$/fd/" + std::to_string(secret) + " ]; then echo open; else echo closed; fi > '" +
                        out().string() + ".new'\nmv '" + out().string() + ".new' '" + out().string() + "'");
  const auto telqOptions = options({{Keys::korvenRoot, "/r"}, {Keys::sessionKey, "k"}, {Keys::runKorvenTelq, "1"}});
  LaunchTelqSettingsExecutable(telqOptions, upath(u16(telq))).execute();
  ASSERT_TRUE(waitForFile(out()));
  EXPECT_EQ(recorded(), "closed\n");
  ::close(secret);
}

TEST_F(LaunchCommandsTest, UninstallScriptRunsOnUndoOnly) {
  const stdfs::path scripts = folder() / "webapps";
  stdfs::create_directories(scripts);
  const LaunchWebAppServerScripts command(options({}), upath(u16(scripts)));
  // The folder exists but holds no script yet, and `undo` passes over that without a log line.
  command.undo();
  EXPECT_TRUE(logLines().empty());

  const stdfs::path script = scripts / "webapps-uninstall";
  // `recorder` creates its script directly in the test folder. Moving it is harmless because the
  // body names the record and the release file by their own paths, not relative to the script.
  stdfs::rename(recorder("webapps-uninstall", 0, true), script);
  command.execute();
  command.undo();
  // One line for two calls shows that `execute` neither ran nor announced the script.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Running Tidewold Uninstall Script:" + script.string()}));
  // The script is still waiting for its release, so `undo` returned without waiting for it.
  EXPECT_FALSE(stdfs::exists(out()));
  writeText(release(), "");
  ASSERT_TRUE(waitForFile(out()));
  EXPECT_EQ(recorded(), "---\n");
}

TEST_F(LaunchCommandsTest, EveryExecuteStartsTheExecutableAgain) {
  const LaunchCppMicroServicesCacheExecutable command(options({}), upath(u16(recorder("tool", 0))));
  command.execute();
  command.execute();
  // Two blocks show that a command keeps no memory of an earlier run.
  EXPECT_EQ(recorded(), "---\n---\n");
}

}  // namespace
}  // namespace setupsteps_test
