/*
 * Tests the app-bundle and .NET-assembly commands on Linux, where both are expected to leave the
 * product unchanged when executed or undone. Helpers that can be called directly are tested apart
 * from that: moving a bundle works on real folders, while the assembly helpers are checked for
 * their fixed answers and for the paths and texts they build. The fixture supplies the temporary
 * folder, the product settings and the log that the tests read back.
 */
#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/InstallAppBundle.h"
#include "registration/commands/InstallDotNetAssemblyFiles.h"

namespace setupsteps_test {
namespace {

using fl::filesystem::upath;
using registration::commands::InstallAppBundle;
using registration::commands::InstallDotNetAssemblyFiles;

using AppBundleAndAssemblyCommandsTest = InstalledProductTest;

TEST_F(AppBundleAndAssemblyCommandsTest, ExecuteAndUndoChangeNothingWhateverTheOptions) {
  const std::vector<upath> assemblies = {upath(u16(m_product / "bin" / "tuxamd64" / "korven")),
                                         upath(u16(m_product / "toolbox" / "local" / "pathdef.kv"))};
  for (const auto& settings : withEveryOSChoice(productSettings())) {
    const registration::utility::Options opts = options(settings);
    const InstallAppBundle bundle(opts, u16(m_product));
    const InstallDotNetAssemblyFiles full(opts, assemblies);
    // An empty assembly list is run beside a filled one, so that the result does not depend on
    // having something to install.
    const InstallDotNetAssemblyFiles empty(opts, {});
    expectNoChange([&] {
      for (const registration::utility::Command* command :
           std::initializer_list<const registration::utility::Command*>{&bundle, &full, &empty}) {
        command->execute();
        command->undo();
      }
    });
  }
}

// Both folders hold Contents/app, and each also holds a file the other lacks, so the result tells
// a merge from a full replacement.
TEST_F(AppBundleAndAssemblyCommandsTest, MoveAppBundleReplacesTheDestinationAndRemovesTheSource) {
  writeText(folder() / "new" / "Contents" / "app", "new app");
  writeText(folder() / "new" / "Contents" / "Resources" / "icon", "new icon");
  writeText(folder() / "installed" / "Contents" / "app", "old app");
  writeText(folder() / "installed" / "Contents" / "kept", "kept");
  InstallAppBundle(options({}), u"").moveAppBundle(u16(folder() / "new"), u16(folder() / "installed"));

  EXPECT_FALSE(stdfs::exists(folder() / "new"));
  // The new app overwrites the old one and the new icon arrives, but "kept", which only the
  // destination had, survives: the move merges into an existing folder and does not empty it
  // first.
  EXPECT_EQ(folderSnapshot(folder() / "installed"), (std::map<std::string, std::string>{
                                                        {"Contents", "<folder>"},
                                                        {"Contents/Resources", "<folder>"},
                                                        {"Contents/Resources/icon", "new icon"},
                                                        {"Contents/app", "new app"},
                                                        {"Contents/kept", "kept"},
                                                    }));
}

TEST_F(AppBundleAndAssemblyCommandsTest, MoveAppBundleFailureLeavesTheSource) {
  writeText(folder() / "new" / "app", "new app");
  const InstallAppBundle bundle(options({}), u"");
  // The parent folder "missing" does not exist, so the destination cannot be created. The source
  // must still be complete afterwards, since it is the only copy of the new bundle.
  EXPECT_ANY_THROW(bundle.moveAppBundle(u16(folder() / "new"), u16(folder() / "missing" / "deeper")));
  EXPECT_EQ(readFile(folder() / "new" / "app"), "new app");
}

TEST_F(AppBundleAndAssemblyCommandsTest, AssemblyInstallerLiesBelowTheProductRoot) {
  struct Case {
    std::string root;
    std::string expected;
  };
  // The two slashes that end the first root shrink to one separator, and an empty root gives a
  // relative path. On Linux a backslash is an ordinary character, so "toolbox\clrforge\bin" is a
  // single path element and is expected unchanged.
  const Case cases[] = {
      {"/opt/korven//", "/opt/korven/toolbox\\clrforge\\bin/tuxamd64/v4.0/GACInstaller.exe"},
      {"", "toolbox\\clrforge\\bin/tuxamd64/v4.0/GACInstaller.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    const InstallDotNetAssemblyFiles command(options({{Keys::korvenRoot, c.root}}), {});
    EXPECT_EQ(command.getGACInstallerPath().string(), u16(c.expected));
  }
}

TEST_F(AppBundleAndAssemblyCommandsTest, AssemblyStubsAnswerWithoutActing) {
  const InstallDotNetAssemblyFiles command(options(productSettings()), {});
  expectNoChange([&] {
    EXPECT_FALSE(command.isDotNetFrameworkVersionFourInstalled());
    // Really running this command would create the file "ran" in the test folder, so the expected
    // answer of 1 has to come without starting anything.
    EXPECT_EQ(command.shellExecuteWrapper(upath(u"/bin/touch"), (folder() / "ran").wstring()), 1);
    EXPECT_TRUE(command.existsWrapper(upath(u16(m_product))));
    EXPECT_FALSE(command.existsWrapper(upath(u16(folder() / "missing"))));
    // The path and the arguments are joined by one space inside square brackets. The accented
    // letter shows that wide text reaches the UTF-16 line intact.
    EXPECT_EQ(command.getLogMessage(upath(u"/opt/gac/GACInstaller.exe"), L"/i caf\u00E9.dll"),
              u"[/opt/gac/GACInstaller.exe /i caf\u00E9.dll]");
  });
}

// Two commands of different types write to the same log, and their lines must appear in the order
// of the calls.
TEST_F(AppBundleAndAssemblyCommandsTest, LogMessageWritesOneLine) {
  InstallAppBundle(options({}), u"").log_message(u"bundle line");
  InstallDotNetAssemblyFiles(options({}), {}).log_message(u"assembly line");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"bundle line", "assembly line"}));
}

}  // namespace
}  // namespace setupsteps_test
