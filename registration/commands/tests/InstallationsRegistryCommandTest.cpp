/*
 * Tests the command that adds a root folder to the installations registry, a text file with one
 * record per line: root, tab, name. The fixture points the registry setting in the environment at
 * a file in the test folder, and the tests compare that file and the log after a run. The
 * environment belongs to the whole process, so SetUp clears the name override and TearDown unsets
 * both variables. The last test calls addKorvenRecord directly to check how the file is replaced
 * and that one past the read bound is refused.
 */
#include <stdlib.h>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/InstallationsRegistryCommand.h"
#include "qvkorvenconnectorinstallationsregistry/InstallationsRegistry.h"
#include "support/BoundedFileRead.h"
#include "support/testing/BoundedReadCases.h"
#include "support/testing/SafeWriteCases.h"

namespace setupsteps_test {
namespace {

using registration::commands::InstallationsRegistryCommand;

constexpr const char* kNameOverride = "ZRB_INSTALLATION_REGISTRY_NAME_OVERRIDE";
constexpr const char* kRegistrySetting = "KORVEN_INSTALLATIONS_REGISTRY";

class InstallationsRegistryCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The file is not created here, so the first record has to create it.
    m_registry = folder() / "registry";
    ::setenv(kRegistrySetting, m_registry.c_str(), 1);
    ::unsetenv(kNameOverride);
  }
  void TearDown() override {
    ::unsetenv(kRegistrySetting);
    ::unsetenv(kNameOverride);
    CommandTest::TearDown();
  }

  static registration::utility::Options enabled(const std::string& root) {
    return options({{Keys::zrbEnabled, "true"}, {Keys::korvenRoot, root}});
  }

  // The marker tells a missing file from an empty one.
  std::string registry() const { return stdfs::exists(m_registry) ? readFile(m_registry) : "<none>"; }

  stdfs::path m_registry;
};

TEST_F(InstallationsRegistryCommandTest, RecordsTheRootUnderTheNameOverride) {
  struct Case {
    const char* nameOverride;
    std::string root;
    std::string record;
  };
  // In the first case the doubled and the trailing slash disappear: /opt/korven//R2026a/ is
  // recorded as /opt/korven/R2026a. The name keeps its spaces, and an empty root still gives a
  // record, with nothing before the tab.
  const Case cases[] = {
      {nullptr, "/opt/korven//R2026a/", "/opt/korven/R2026a\t\n"},
      {"  My Korven  ", "/opt/korven/R2026a", "/opt/korven/R2026a\t  My Korven  \n"},
      {"x", "", "\tx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    stdfs::remove(m_registry);
    restartLog();
    if (c.nameOverride == nullptr) {
      ::unsetenv(kNameOverride);
    } else {
      ::setenv(kNameOverride, c.nameOverride, 1);
    }
    const InstallationsRegistryCommand command(enabled(c.root));
    command.execute();
    // Undo must change nothing: the record and the log line stay single.
    command.undo();
    EXPECT_EQ(registry(), c.record);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Adding KORVEN record to installation registry."}));
  }
}

TEST_F(InstallationsRegistryCommandTest, DisabledServiceHostRecordsNothing) {
  InstallationsRegistryCommand(options({{Keys::korvenRoot, "/opt/korven"}})).execute();
  EXPECT_EQ(registry(), "<none>");
  EXPECT_TRUE(logLines().empty());
}

TEST_F(InstallationsRegistryCommandTest, RefusalAndErrorsAreLogged) {
  ::unsetenv(kRegistrySetting);
  // Without the registry setting the failure line gives no reason; in the second half of the test
  // the error's text follows after a colon.
  InstallationsRegistryCommand(enabled("/opt/korven")).execute();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Adding KORVEN record to installation registry.",
                                                  "Failed to add KORVEN record to installation registry."}));

  restartLog();
  const stdfs::path unwritable = folder() / "missing/registry";
  ::setenv(kRegistrySetting, unwritable.c_str(), 1);
  InstallationsRegistryCommand(enabled("/opt/korven")).execute();
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            "Adding KORVEN record to installation registry.",
                            "Failed to add KORVEN record to installation registry: Cannot write the installations "
                            "registry " +
                                unwritable.string() + ": No such file or directory"}));
  EXPECT_FALSE(stdfs::exists(unwritable.parent_path()));
}

TEST_F(InstallationsRegistryCommandTest, ARegistryBehindALinkKeepsTheLinkAndItsMode) {
  const stdfs::path file = privateFileBehindLink(m_registry, "/opt/old\t\n");
  InstallationsRegistryCommand(enabled("/opt/korven")).execute();
  // The new record goes in front of the old one.
  expectPrivateFileBehindLink(m_registry, file, "/opt/korven\t\n/opt/old\t\n");
}

TEST_F(InstallationsRegistryCommandTest, ARegistryThatIsAFolderIsAnErrorAndStaysAsItWas) {
  stdfs::create_directory(m_registry);
  InstallationsRegistryCommand(enabled("/opt/korven")).execute();
  const std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 2u);
  // With position 0, rfind can match at the start only, so this is a prefix test.
  EXPECT_EQ(lines[1].rfind("Failed to add KORVEN record to installation registry: Cannot read", 0), 0u) << lines[1];
  EXPECT_EQ(folderSnapshot(folder()), (std::map<std::string, std::string>{{"registry", "<folder>"}}));
}

TEST_F(InstallationsRegistryCommandTest, TheRegistryIsRewrittenSafely) {
  // Calls the library itself because the command logs errors instead of passing them on, while the
  // helpers below need to learn whether the record was added.
  const auto addRecord = [] {
    try {
      return korvenconnector::installationsregistry::addKorvenRecord(fl::filesystem::upath(u"/opt/korven"), u"");
    } catch (const std::runtime_error&) {
      return false;
    }
  };
  support::testing::WriterKind kind;
  kind.readsBeforeWriting = true;
  kind.rewritesExistingFile = true;
  kind.oldContent = "/opt/old\t\n";
  support::testing::expectSafeWrites(
      [&](const stdfs::path& target, const std::string&) {
        ::setenv(kRegistrySetting, target.c_str(), 1);
        return addRecord();
      },
      [](const std::string&) { return std::string("/opt/korven\t\n/opt/old\t\n"); }, kind);

  ::setenv(kRegistrySetting, m_registry.c_str(), 1);
  // The callback is negated: it returns true when the record was refused. The writes above moved
  // the registry setting, so it is pointed back first.
  support::testing::expectBoundedReads(m_registry, support::kDefaultReadBound + 1, [&] { return !addRecord(); });
}

}  // namespace
}  // namespace setupsteps_test
