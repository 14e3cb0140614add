/*
 * Pins down commands for operating-system integration that here leave the system as it is: running
 * and undoing them must change neither the watched state nor the environment, and their wrappers
 * give fixed answers. The parts that do compute something are tested with tables: which product
 * ids are accepted, the task message, and the path command's handling of folder endings, list
 * order and executable paths. The tables also fix results for short and odd input, so that a
 * change in the cutting of strings shows up.
 */
#include <unistd.h>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/RegisterAutomationServer.h"
#include "registration/commands/RegisterDlls.h"
#include "registration/commands/SetFileAssociations.h"
#include "registration/commands/SetRegistryKeys.h"
#include "registration/commands/StartServices.h"
#include "registration/commands/UpdatePathEnvironmentVariable.h"

namespace setupsteps_test {
namespace {

using fl::filesystem::upath;
using registration::commands::RegisterAutomationServer;
using registration::commands::RegisterDlls;
using registration::commands::registryKey;
using registration::commands::Scenarios;
using registration::commands::SetFileAssociations;
using registration::commands::SetRegistryKeys;
using registration::commands::StartServices;
using registration::commands::UpdatePathEnvironmentVariable;

// Compared character by character with the exception text, so its spelling has to match the
// command's exactly.
constexpr const char* kNoAssociationsText =
    "Exception occured while setting file associations: Selected product does not have support for file "
    "associations.";

// Copies the entries up to the null pointer that ends `environ`. As a set, two copies compare
// equal even if the variables have changed places.
std::set<std::string> environmentEntries() {
  std::set<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    entries.insert(*entry);
  }
  return entries;
}

class OSIntegrationCommandsTest : public InstalledProductTest {
 protected:
  // The folders given here are fixed because the methods under test take their folders as
  // arguments; only the executable name affects what the tests expect.
  UpdatePathEnvironmentVariable pathCommand(const std::u16string& executableName = u"korven") const {
    return UpdatePathEnvironmentVariable(options({}), u"/opt/korven/bin", u"/opt/korven/runtime/tuxamd64",
                                         executableName);
  }
};

TEST_F(OSIntegrationCommandsTest, ExecuteAndUndoChangeNothingWhateverTheOptions) {
  const std::vector<upath> libraries = {upath(u16(m_product / "bin" / "tuxamd64" / "korven"))};
  const std::list<registryKey> keys = {{1, u"Software\\CalderWyn\\KORVEN", u"Root", u16(m_product)}};
  const std::set<std::string> environment = environmentEntries();
  for (const auto& settings : withEveryOSChoice(productSettings())) {
    const registration::utility::Options opts = options(settings);
    const RegisterAutomationServer server(opts, u"KORVEN.Application", upath(u16(m_product)), u"/Automation");
    const RegisterDlls dlls(opts, libraries);
    // Empty lists are run as well, since a command with nothing to do must also get through
    // `execute` and `undo`.
    const RegisterDlls noDlls(opts, {});
    // The id has to be 4, 8 or 16 here, as the constructor throws for others such as 1 or 12.
    const SetFileAssociations associations(opts, 4);
    const SetRegistryKeys registry(opts, keys);
    const SetRegistryKeys noKeys(opts, {});
    const StartServices services(opts, u"KORVEN Startup Accelerator", u"CalderWyn", u16(m_product), u"-accel", true);
    const UpdatePathEnvironmentVariable path(opts, u16(m_product / "bin"), u16(m_product / "runtime" / "tuxamd64"),
                                             u"korven");
    // Calls go through the base class, so the virtual `execute` and `undo` are tested as the
    // installer's generic code would reach them.
    const std::initializer_list<const registration::utility::Command*> commands = {
        &server, &dlls, &noDlls, &associations, &registry, &noKeys, &services, &path};
    expectNoChange([&] {
      for (const registration::utility::Command* command : commands) {
        command->execute();
        command->undo();
      }
    });
  }
  // Compared once after the loop, so a variable changed under any of the settings and not restored
  // is noticed.
  EXPECT_EQ(environmentEntries(), environment);
}

TEST_F(OSIntegrationCommandsTest, FileAssociationsOnlyForProductsThatHaveThem) {
  for (const unsigned long id : {4ul, 8ul, 16ul}) {
    SCOPED_TRACE(id);
    const SetFileAssociations command(options({}), id);
    expectNoChange([&] {
      command.execute();
      command.undo();
    });
  }
  // The id is matched as a whole number, not as a set of bits: 12 is 4 + 8 and 17 is 16 + 1, yet
  // both are refused.
  for (const unsigned long id : {0ul, 1ul, 12ul, 17ul, 32ul}) {
    SCOPED_TRACE(id);
    try {
      // The check sits in the constructor, so an object for an unsupported product never exists;
      // the failure below is reached only if nothing was thrown.
      [[maybe_unused]] const SetFileAssociations command(options({}), id);
      ADD_FAILURE() << "constructed";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), kNoAssociationsText);
    }
  }
  EXPECT_TRUE(logLines().empty());
}

// The answers differ in kind, 1 for some calls and 0, false or an empty text for others, so
// callers cannot read them by one common rule.
TEST_F(OSIntegrationCommandsTest, WrappersAnswerWithoutActing) {
  const registration::utility::Options opts = options(productSettings());
  const RegisterAutomationServer server(opts, u"", upath(), u"");
  const RegisterDlls dlls(opts, {});
  const SetFileAssociations associations(opts, 8);
  const StartServices services(opts, u"task", u"", u"/opt/korven", u"", false);
  const UpdatePathEnvironmentVariable path = pathCommand();
  expectNoChange([&] {
    EXPECT_EQ(server.registerOLEServerWrapper(u"/regserver"), 1);
    EXPECT_EQ(server.unRegisterOLEServerWrapper(u"/unregserver"), 1);
    EXPECT_EQ(dlls.getSystemDirectoryWrapper(), u"");
    // If the command really ran, touch would create the file "ran" in the test folder.
    EXPECT_EQ(dlls.shellExecuteWrapper(upath(u"/bin/touch"), (folder() / "ran").wstring()), 1);
    associations.registerWrapper();
    associations.unregisterWrapper();
    EXPECT_EQ(services.TaskCreateWrapper(u"task", u"", u"/bin/true", u"", u""), 0);
    // The creation just above answered 0, but no task came of it, so the queries still say false.
    EXPECT_FALSE(services.TaskExistsWrapper(u"task"));
    EXPECT_FALSE(services.checkIfTaskExists(u"task"));
    EXPECT_EQ(services.TaskDeleteWrapper(u"task"), 1);
    EXPECT_EQ(services.TaskTerminateAndDisableWrapper(u"task"), 1);
    EXPECT_EQ(services.GetTaskApplicationPathWrapper(u"task"), u"");
    EXPECT_EQ(path.getPathEntries(), u"");
    EXPECT_EQ(path.getLastErrorWrapper(), u"");
    EXPECT_EQ(path.getFileVersionWrapper(u"/bin/true"), u"");
    EXPECT_EQ(path.sendMessageAboutEnvironment(), 0);
    // These three return nothing; the surrounding check for changes is their whole test.
    path.setEnvironmentRegistryKey(u"/opt/korven/bin:");
    path.updatePathForCurrentSession(u"/opt/korven/bin:");
    path.updateRegistryAndEnv(u"/opt/korven/bin:");
    // This wrapper does look at the file system: its answer depends on whether the path exists.
    EXPECT_TRUE(path.existsWrapper(u16(m_product)));
    EXPECT_FALSE(path.existsWrapper(u16(folder() / "missing")));
  });
}

TEST_F(OSIntegrationCommandsTest, TaskMessageNamesTheTaskAndItsApplication) {
  struct Case {
    std::u16string taskName;
    std::u16string applicationPath;
    std::u16string expected;
  };
  // The message is the task name, " for " and the application path. Empty parts are not treated
  // specially, so two empty texts leave " for " with both spaces.
  const Case cases[] = {
      {u"Accelerator", u"/opt/korven/bin/korven", u"Accelerator for /opt/korven/bin/korven"},
      {u"", u"/opt/korven/bin/korven", u" for /opt/korven/bin/korven"},
      {u"", u"", u" for "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(c.expected));
    const StartServices services(options({}), c.taskName, u"folder", c.applicationPath, u"-arguments", true);
    EXPECT_EQ(services.getTaskMessage(), c.expected);
  }
}

TEST_F(OSIntegrationCommandsTest, RecognisesBinAndCompilerFolders) {
  struct Case {
    std::u16string folder;
    bool bin;
    bool compiler;
  };
  // Only the end of the text counts, and a trailing slash already spoils the match. The bin test
  // needs just the three letters, so a bare "bin" passes.
  const Case cases[] = {
      {u"/opt/korven/bin", true, false},
      {u"bin", true, false},
      {u"/opt/korven/runtime/tuxamd64", false, true},
      {u"/runtime/tuxamd64", false, true},
      {u"/opt/korven/runtime/tuxamd64/", false, false},
      {u"/opt/korven/binary", false, false},
  };
  const UpdatePathEnvironmentVariable path = pathCommand();
  for (const Case& c : cases) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(c.folder));
    EXPECT_EQ(path.isBinPath(c.folder), c.bin);
    EXPECT_EQ(path.isCompilerPath(c.folder), c.compiler);
  }
  // The text must have at least the three characters of "bin": a shorter one makes `isBinPath`
  // throw, while `isCompilerPath` just answers false.
  EXPECT_THROW(path.isBinPath(u"bi"), std::out_of_range);
  EXPECT_FALSE(path.isCompilerPath(u"bi"));
}

TEST_F(OSIntegrationCommandsTest, SameRootComparesWithoutTheEndings) {
  struct Case {
    std::u16string bin;
    std::u16string compiler;
    bool same;
  };
  // The cut is 4 characters for "/bin" and 17 for "/runtime/tuxamd64", and what is left is
  // compared. "/opt/korven/bin" and "/opt/korven/runtime/tuxamd64" both leave "/opt/korven". A
  // text shorter than its ending stays whole, so "bin" equals "bin" but not "runtime", while
  // "/bin" and "/runtime/tuxamd64" both become empty.
  const Case cases[] = {
      {u"/opt/korven/bin", u"/opt/korven/runtime/tuxamd64", true},
      {u"/opt/korven/bin", u"/opt/other/runtime/tuxamd64", false},
      // Only the length of each ending is cut.
      {u"/opt/korven/xxxx", u"/opt/korven/12345678901234567", true},
      {u"bin", u"bin", true},
      {u"/bin", u"/runtime/tuxamd64", true},
      {u"bin", u"runtime", false},
  };
  const UpdatePathEnvironmentVariable path = pathCommand();
  for (const Case& c : cases) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(c.bin + u" " + c.compiler));
    EXPECT_EQ(path.isTheSameRoot(c.bin, c.compiler), c.same);
  }
}

TEST_F(OSIntegrationCommandsTest, UpdatePathAppendsTheChosenFolders) {
  struct Case {
    std::u16string pathList;
    Scenarios scenario;
    std::u16string expected;
  };
  // Each folder is added with a colon after it, behind what the list already holds. Scenario 0
  // puts the second folder first, 1 keeps the given order, and 2 adds only the first folder, as
  // does 7. No colon is put before the addition, so the existing list has to end with its own.
  const Case cases[] = {
      {u"", Scenarios(0), u"B:A:"},
      {u"", Scenarios(1), u"A:B:"},
      {u"", Scenarios(2), u"A:"},
      {u"", Scenarios(7), u"A:"},
      {u"/usr/bin:", Scenarios(1), u"/usr/bin:A:B:"},
  };
  const UpdatePathEnvironmentVariable path = pathCommand();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scenario));
    // `updatePath` changes its argument in place, so it works on a copy of the constant case.
    std::u16string pathList = c.pathList;
    path.updatePath(pathList, u"A", u"B", c.scenario);
    EXPECT_EQ(pathList, c.expected);
  }
}

TEST_F(OSIntegrationCommandsTest, ExecutablePaths) {
  using Operation = upath (UpdatePathEnvironmentVariable::*)(const std::u16string&) const;
  const Operation bin = &UpdatePathEnvironmentVariable::getExecutableFilePath;
  const Operation compiler = &UpdatePathEnvironmentVariable::getExecutableFilePathCompiler;
  struct Case {
    Operation operation;
    std::u16string executableName;
    std::u16string folder;
    std::u16string expected;
  };
  // For a bin folder, tuxamd64 and the name are appended, except where the path contains
  // "proofline" in lower case, which gets the name alone. For a compiler folder, 17 characters are
  // cut first: "/opt/korven/runtime/tuxamd64" becomes "/opt/korven" and then
  // "/opt/korven/bin/tuxamd64/korven". If the cut leaves nothing, the result is relative, without
  // a leading slash. An empty name adds no trailing slash.
  const Case cases[] = {
      {bin, u"korven", u"/opt/korven/bin", u"/opt/korven/bin/tuxamd64/korven"},
      {bin, u"korven", u"/opt/proofline/bin", u"/opt/proofline/bin/korven"},
      {bin, u"korven", u"/opt/Proofline/bin", u"/opt/Proofline/bin/tuxamd64/korven"},
      {bin, u"", u"/opt/korven/bin", u"/opt/korven/bin/tuxamd64"},
      {bin, u"korven", u"", u"tuxamd64/korven"},
      {compiler, u"korven", u"/opt/korven/runtime/tuxamd64", u"/opt/korven/bin/tuxamd64/korven"},
      {compiler, u"", u"/opt/korven/runtime/tuxamd64", u"/opt/korven/bin/tuxamd64"},
      // Only the ending's length is cut; a shorter text is kept whole.
      {compiler, u"korven", u"/opt/korven/12345678901234567", u"/opt/korven/bin/tuxamd64/korven"},
      {compiler, u"korven", u"short", u"short/bin/tuxamd64/korven"},
      {compiler, u"korven", u"/runtime/tuxamd64", u"bin/tuxamd64/korven"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(c.folder + u" " + c.executableName));
    // The inner parentheses are needed because a call binds more tightly than `.*`.
    EXPECT_EQ((pathCommand(c.executableName).*c.operation)(c.folder).string(), c.expected);
  }
}

TEST_F(OSIntegrationCommandsTest, LogMessageWritesOneLine) {
  // One set of options serves the five commands, so their messages arrive in one log in the order
  // of the calls. Constructing the commands adds no lines of its own.
  const registration::utility::Options opts = options({});
  RegisterAutomationServer(opts, u"", upath(), u"").log_message(u"server");
  RegisterDlls(opts, {}).log_message(u"dlls");
  SetFileAssociations(opts, 16).log_message(u"associations");
  StartServices(opts, u"", u"", u"", u"", false).log_message(u"services");
  pathCommand().log_message(u"path");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"server", "dlls", "associations", "services", "path"}));
}

}  // namespace
}  // namespace setupsteps_test
