/*
 * Runs the desktop and start menu shortcut commands under each settings variant and expects
 * execute, undo and the direct wrapper calls to change nothing. A second test checks that each
 * command's log_message adds exactly its text as one log line.
 */
#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/CreateDesktopShortcuts.h"
#include "registration/commands/CreateStartMenuShortcuts.h"

namespace setupsteps_test {
namespace {

using registration::commands::CreateDesktopShortcuts;
using registration::commands::CreateStartMenuShortcuts;

using ShortcutCommandsTest = InstalledProductTest;

TEST_F(ShortcutCommandsTest, ChangeNothingWhateverTheOptions) {
  const std::u16string target = u16(m_product / "bin" / "tuxamd64" / "korven");
  const std::u16string root = u16(m_product);
  for (const auto& settings : withEveryOSChoice(productSettings())) {
    const registration::utility::Options opts = options(settings);
    const CreateDesktopShortcuts desktop(opts, u"KORVEN", target, u"-desktop", root, true, true, root + u"/icon.png");
    const CreateStartMenuShortcuts menu(opts, u"KORVEN", target, u"-desktop", root, u"CalderWyn", true, true, true,
                                        root + u"/icon.png");
    // All six calls share one check, so a reported change may come from either command; undo runs
    // right after execute on the same object.
    expectNoChange([&] {
      desktop.execute();
      desktop.undo();
      // The wrapper takes its own wide-string arguments, separate from the values given to the
      // constructor.
      desktop.createDesktopShortcutWrapper(L"KORVEN", L"/bin/true", L"", L"/", L"", L"", true, true);
      menu.execute();
      menu.undo();
      menu.createStartMenuShortcutWrapper(L"KORVEN", L"/bin/true", L"", L"/", L"CalderWyn", L"", L"", true, true, true);
    });
  }
}

TEST_F(ShortcutCommandsTest, LogMessageWritesOneLine) {
  const registration::utility::Options opts = options({});
  // Both temporaries use the same options and write to one log, so the expected lines follow the
  // order of these two statements.
  CreateDesktopShortcuts(opts, u"", u"", u"", u"", false, false, u"").log_message(u"desktop line");
  CreateStartMenuShortcuts(opts, u"", u"", u"", u"", u"", false, false, false, u"").log_message(u"menu line");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"desktop line", "menu line"}));
}

}  // namespace
}  // namespace setupsteps_test
