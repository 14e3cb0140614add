/*
 * Tests the commands that copy environment variables, search folders and class-path entries from
 * instruction-set descriptions into metadata files in a support-package root. Some tests write XML
 * descriptions with writeInstrSet and let the command parse them; others override
 * getInstrSetPostInstallUtilsInstance so that the sets come from code, which allows chosen values
 * and failures. When there is something to write, envVariableList and javaClassPath are replaced,
 * while ssiSearchFolders is appended to. Undo gathers and writes again, just as execute does.
 */
#include <stdexcept>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/Add3PEnvVarToMetadataFile.h"
#include "registration/commands/Add3PKVPathEntriesToMetadataFile.h"
#include "registration/commands/Add3pJavaPathEntriesToMetadataFile.h"
#include "registration/commands/AddKVPathEntriesToMetadataFile.h"
#include "registration/commands/detail/InstrSetTokens.h"
#include "support/EscapeControlCharacters.h"
#include "support/testing/HostileXml.h"

namespace setupsteps_test {
namespace {

using install::cppinstrset::InstrSet;
using install::cppinstrset::InstrSetPostInstallUtils;
using registration::commands::Add3PEnvVarToMetadataFile;
using registration::commands::Add3pJavaPathEntriesToMetadataFile;
using registration::commands::Add3PKVPathEntriesToMetadataFile;
using registration::commands::AddKVPathEntriesToMetadataFile;

class InstrSetMetadataCommandsTest : public SupportPackageTest {
 protected:
  // Describes one installed instruction set whose root is `setRoot` below the support-package root.
  void writeInstrSet(const std::string& fileName, const std::string& setRoot, const std::string& body) const {
    stdfs::create_directories(m_root / setRoot);
    writeText(m_root / "toolbox/local/instrset" / (fileName + ".xml"),
              "<instructionSet root=\"" + setRoot + "\">" + body + "</instructionSet>\n");
  }

  // The commands write resolved paths, so expected text must be resolved too; otherwise a link in
  // the path of the test folder would make the comparison fail. weakly_canonical also accepts
  // parts that do not exist.
  std::string canonical(const std::string& setRoot) const { return stdfs::weakly_canonical(m_root / setRoot).string(); }

  // The names in the support-package root, so that a left-over temporary file shows.
  std::set<std::string> rootNames() const {
    // A set sorts the names, since directory_iterator gives them in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(m_root)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(InstrSetMetadataCommandsTest, InstrSetTokensAreExpandedRootFirst) {
  const stdfs::path base = stdfs::weakly_canonical(folder());
  const std::string root = base.string();
  const std::string longer = (base / "a-much-longer-folder-name").string();
  stdfs::create_directories(longer);
  // The link makes the resolved root longer than the given text: base/s becomes
  // base/a-much-longer-folder-name.
  stdfs::create_directory_symlink(longer, base / "s");
  struct Case {
    std::string entry;
    std::u16string setRoot;
    std::string expected;
  };
  // In base/./s/.. the link s leads to the longer folder and .. leads back to base, so each token
  // gives root. In base/s/new/../newer the link is followed, new is missing and is cancelled by
  // .., which leaves the longer folder plus /newer. Tokens need no separator after them and match
  // case-sensitively, and an incomplete one such as $IS_ROOT stays as text.
  const Case cases[] = {
      {"$IS_ROOT_DIR", u16(base), root},
      {"$IS_ROOT_DIR$IS_FILE_SEPtool.jar", u16(base), root + "/tool.jar"},
      // The canonical form is shorter than the text passed in, and then longer.
      {"$IS_ROOT_DIR$IS_ROOT_DIR", u16(base / "./s/.."), root + root},
      {"[$IS_ROOT_DIR$IS_ROOT_DIR]", u16(base / "s"), "[" + longer + longer + "]"},
      {"$IS_ROOT_DIR/not-yet", u16(base / "s/new/../newer"), longer + "/newer/not-yet"},
      {"$is_root_dir$is_file_sep", u16(base), "$is_root_dir$is_file_sep"},
      {"a$IS_FILE_SEPb$IS_FILE_SEP", u16(base), "a/b/"},
      {"$IS_ROOT", u16(base), "$IS_ROOT"},
      {"", u16(base), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(registration::commands::detail::expandInstrSetTokens(c.entry, c.setRoot), c.expected);
  }
}

TEST_F(InstrSetMetadataCommandsTest, EnvironmentVariablesAreWrittenInRootOrder) {
  // The file names run against the roots, so the order below comes from the roots.
  writeInstrSet("a", "3p/zeta", "<envVariable name=\"Z_HOME\" value=\"$IS_ROOT_DIR$IS_FILE_SEPbin\" flag=\"true\"/>");
  // A_HOME appears twice with the same value; the expected text keeps both, in the order of the
  // description.
  writeInstrSet("b", "3p/alpha",
                "<envVariable name=\"A_HOME\" value=\"$IS_ROOT_DIR\" flag=\"true\"/>"
                "<envVariable name=\"A_MODE\" value=\"fast\" flag=\"false\"/>"
                "<envVariable name=\"A_HOME\" value=\"$IS_ROOT_DIR\" flag=\"true\"/>");
  // One line per variable as name|value|flag, with an empty line at the end. 3p/alpha sorts before
  // 3p/zeta, so the set from b.xml comes first.
  const std::string expected = std::string(kMetadataHeader) + "A_HOME|" + canonical("3p/alpha") +
                               "|true\nA_MODE|fast|false\n" + "A_HOME|" + canonical("3p/alpha") + "|true\nZ_HOME|" +
                               canonical("3p/zeta") + "/bin|true\n\n";
  const std::vector<std::string> expectedLog = {"Adding 3P environment variable entries to metadata file",
                                                "Successfully added 3P environment variable entries to metadata file"};

  Add3PEnvVarToMetadataFile command(spOptions());
  command.execute();
  EXPECT_EQ(readFile(m_root / "envVariableList"), expected);
  EXPECT_EQ(logLines(), expectedLog);

  writeText(m_root / "envVariableList", "stale\n");
  // Undo over a stale file must give the same text as execute, which shows that the file is
  // replaced and not appended to.
  command.undo();
  EXPECT_EQ(readFile(m_root / "envVariableList"), expected);
  EXPECT_EQ(rootNames(), (std::set<std::string>{"3p", "envVariableList", "toolbox"}));
}

// The commands treat an empty result differently: the variable list is deleted, while the search
// folders and the class path keep their content. Nothing is logged in either case.
TEST_F(InstrSetMetadataCommandsTest, NoInstructionSetRemovesTheVariablesAndLeavesTheOtherFiles) {
  writeText(m_root / "envVariableList", std::string(kMetadataHeader) + "OLD|x|true\n\n");
  writeText(m_root / "ssiSearchFolders", "pkg/a\n");
  writeText(m_root / "javaClassPath", std::string(kMetadataHeader) + "/old.jar\n");

  Add3PEnvVarToMetadataFile(spOptions()).execute();
  Add3PKVPathEntriesToMetadataFile(spOptions()).execute();
  Add3pJavaPathEntriesToMetadataFile(spOptions()).execute();

  EXPECT_FALSE(stdfs::exists(m_root / "envVariableList"));
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "pkg/a\n");
  EXPECT_EQ(readFile(m_root / "javaClassPath"), std::string(kMetadataHeader) + "/old.jar\n");
  EXPECT_TRUE(logLines().empty());
}

TEST_F(InstrSetMetadataCommandsTest, UnwritableVariableListIsReportedAsAFailureAndLeavesNoFile) {
  // Supplies an entry without reading descriptions, so that with a missing root the run still gets
  // as far as the write and fails there.
  struct FixedText : Add3PEnvVarToMetadataFile {
    using Add3PEnvVarToMetadataFile::Add3PEnvVarToMetadataFile;
    std::string getAllEnvVariablesFromInstrSetMap(const std::u16string&) const override { return "A|b|true\n"; }
  };
  const stdfs::path missing = m_root / "missing";
  FixedText(options({{Keys::supportPackageRoot, missing.string()}})).execute();
  const std::vector<std::string> lines = logLines();
  // ASSERT stops the test here, because the lines below index into the log. The exact count is
  // checked after the contents, so a wrong entry is reported before a surplus one.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Adding 3P environment variable entries to metadata file");
  EXPECT_EQ(lines[1], "Error writing to 3P environment variable to envVariableList");
  EXPECT_NE(lines[2].find("Unable to create file: " + missing.string()), std::string::npos) << lines[2];
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(stdfs::exists(missing));
}

// An instruction-set utility with one set that declares the given environment variables.
class OneSetWithVariables : public InstrSetPostInstallUtils {
 public:
  OneSetWithVariables(stdfs::path root, std::vector<install::cppinstrset::InstrSetEnvVariable> variables)
      : m_root(std::move(root)), m_variables(std::move(variables)) {}

  using InstrSetPostInstallUtils::getInstrSetRootToComponentMap;

  // The argument is ignored. The variables come straight from the constructor, so a name or value
  // can hold a line break without passing through XML.
  InstrSetMap getInstrSetRootToComponentMap(const std::u16string&) const override {
    InstrSetMap sets;
    sets.emplace(u16(m_root / "3p/a"),
                 std::make_unique<InstrSet>(m_variables, std::vector<std::string>{}, std::vector<std::string>{}));
    return sets;
  }

 private:
  stdfs::path m_root;
  std::vector<install::cppinstrset::InstrSetEnvVariable> m_variables;
};

TEST_F(InstrSetMetadataCommandsTest, VariableThatWouldBreakItsLineIsSkippedAndTheOthersAreWritten) {
  struct WithVariables : Add3PEnvVarToMetadataFile {
    WithVariables(const registration::utility::Options& options, stdfs::path root,
                  std::vector<install::cppinstrset::InstrSetEnvVariable> variables)
        : Add3PEnvVarToMetadataFile(options), root(std::move(root)), variables(std::move(variables)) {}
    std::unique_ptr<InstrSetPostInstallUtils> getInstrSetPostInstallUtilsInstance() const override {
      return std::make_unique<OneSetWithVariables>(root, variables);
    }
    stdfs::path root;
    std::vector<install::cppinstrset::InstrSetEnvVariable> variables;
  };
  struct Case {
    std::string name;
    std::string value;
    bool written;
  };
  // The file separates fields with | and entries with line breaks. Written as it stands, the
  // FORGED entry would become two lines, FORGED|x and PLANTED|1|true|true, and the second would
  // look like a variable of its own. FIRST and LAST show that a skipped entry does not end the
  // loop.
  const Case cases[] = {
      {"FIRST", "one", true},
      {"FORGED", "x\nPLANTED|1|true", false},
      {"CR_VALUE", "x\rPLANTED", false},
      {"BAR_VALUE", "a|b", false},
      {"LF\nNAME", "v", false},
      {"CR\rNAME", "v", false},
      {"BAR|NAME", "v", false},
      {"LAST", "two", true},
  };
  std::vector<install::cppinstrset::InstrSetEnvVariable> variables;
  std::string expected = kMetadataHeader;
  // The entries are gathered, and skipped ones logged, before the file is written.
  std::vector<std::string> expectedLog;
  for (const Case& c : cases) {
    variables.push_back({c.name, c.value, true});
    if (c.written) {
      expected += c.name + "|" + c.value + "|true\n";
    } else {
      // The name may itself hold a line break, so it is logged in escaped form and the message
      // stays on one line.
      expectedLog.push_back("Skipping environment variable entry with a line break or \"|\" in its name or value: " +
                            support::escapeControlCharacters(c.name));
    }
  }
  expected += "\n";
  expectedLog.push_back("Adding 3P environment variable entries to metadata file");
  expectedLog.push_back("Successfully added 3P environment variable entries to metadata file");

  WithVariables(spOptions(), m_root, variables).execute();
  EXPECT_EQ(readFile(m_root / "envVariableList"), expected);
  EXPECT_EQ(logLines(), expectedLog);
}

TEST_F(InstrSetMetadataCommandsTest, SearchFoldersAreAppendedRelativeToTheRoot) {
  stdfs::create_directories(m_root / "3p/alpha/lib");
  // The folder gone is not created, so it is missing from the result; lib exists and is written as
  // 3p/alpha/lib.
  writeInstrSet("a", "3p/alpha",
                "<korvenPath>$IS_ROOT_DIR$IS_FILE_SEPlib</korvenPath><korvenPath>$IS_ROOT_DIR/gone</korvenPath>");
  writeInstrSet("b", "3p/beta", "<korvenPath>$IS_ROOT_DIR</korvenPath>");
  stdfs::create_directories(m_root / "pkg/one");
  // Gives the first command something to write, so that the 3P command has a file to append to.
  writeText(m_root / "pkg/one/one.phl", "pkg/one\n");

  AddKVPathEntriesToMetadataFile(spOptions()).execute();
  Add3PKVPathEntriesToMetadataFile command(spOptions());
  command.execute();
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "pkg/one\n3p/alpha/lib\n3p/beta\n");

  command.undo();
  // Undo appends once more: the two 3P folders appear twice, and no duplicate is dropped.
  EXPECT_EQ(readFile(m_root / "ssiSearchFolders"), "pkg/one\n3p/alpha/lib\n3p/beta\n3p/alpha/lib\n3p/beta\n");
  const std::vector<std::string> lines = logLines();
  // Two lines for each of the three runs; indexes 2 and 3 belong to the first run of the 3P
  // command.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "Adding 3P path entries to metadata file");
  EXPECT_EQ(lines[3], "Successfully added 3P path entries to metadata file");
}

// An instruction-set utility with two sets, the second of which cannot list its class path.
class TwoSets : public InstrSetPostInstallUtils {
 public:
  explicit TwoSets(stdfs::path root) : m_root(std::move(root)) {}

  using InstrSetPostInstallUtils::getInstrSetRootToComponentMap;

  InstrSetMap getInstrSetRootToComponentMap(const std::u16string&) const override {
    // This set can be placed in the map like any other and throws when its class path is asked
    // for, so the failure comes after the first set has been handled.
    struct FailingSet : InstrSet {
      FailingSet() : InstrSet({}, {}, {}) {}
      std::vector<std::string> get_JavaClassPaths() const override { throw std::runtime_error("listing failed"); }
    };
    InstrSetMap sets;
    sets.emplace(
        u16(m_root / "3p/a"),
        std::make_unique<InstrSet>(std::vector<install::cppinstrset::InstrSetEnvVariable>{}, std::vector<std::string>{},
                                   std::vector<std::string>{"$IS_ROOT_DIR/a.jar", "$IS_ROOT_DIR/gone.jar"}));
    sets.emplace(u16(m_root / "3p/b"), std::make_unique<FailingSet>());
    return sets;
  }

 private:
  stdfs::path m_root;
};

TEST_F(InstrSetMetadataCommandsTest, ClassPathKeepsTheEntriesGatheredBeforeAFailure) {
  struct WithTwoSets : Add3pJavaPathEntriesToMetadataFile {
    WithTwoSets(const registration::utility::Options& options, stdfs::path root)
        : Add3pJavaPathEntriesToMetadataFile(options), root(std::move(root)) {}
    std::unique_ptr<InstrSetPostInstallUtils> getInstrSetPostInstallUtilsInstance() const override {
      return std::make_unique<TwoSets>(root);
    }
    stdfs::path root;
  };
  // a.jar exists and gone.jar does not, so of the first set's two entries one is left.
  writeText(m_root / "3p/a/a.jar", "jar");
  writeText(m_root / "javaClassPath", std::string(kMetadataHeader) + "/old.jar\n");
  const WithTwoSets command(spOptions(), m_root);
  command.execute();
  command.undo();

  // The earlier content with /old.jar is gone, and a.jar is there once after two runs, so each run
  // rewrites the file.
  EXPECT_EQ(readFile(m_root / "javaClassPath"), std::string(kMetadataHeader) + canonical("3p/a") + "/a.jar\n");
  const std::vector<std::string> run = {"Error getting 3p javaClassPath from Instruction set map", "listing failed",
                                        "Adding 3p java path entries to metadata file",
                                        "Successfully added 3p java path entries to metadata file"};
  // execute and undo log the same four lines, so the expected log is that block twice over.
  std::vector<std::string> expected = run;
  expected.insert(expected.end(), run.begin(), run.end());
  EXPECT_EQ(logLines(), expected);
}

// The commands never throw: a description that cannot be read, also one nested deep enough to overflow a recursive
// parser's stack, is logged.
TEST_F(InstrSetMetadataCommandsTest, UnreadableInstructionSetIsLoggedByEachCommand) {
  const std::pair<const char*, std::string> descriptions[] = {
      {"not well-formed", "<instructionSet root=\"x\"><unclosed></instructionSet>"},
      {"nested 40,000 levels",
       "<instructionSet root=\"x\">" + support::testing::nestedElements(40'000) + "</instructionSet>"},
  };
  for (const auto& [what, description] : descriptions) {
    SCOPED_TRACE(what);
    restartLog();
    writeText(m_root / "toolbox/local/instrset/broken.xml", description);
    // Old content is put back for each description, so the check at the end shows that a failed
    // read also removes the list.
    writeText(m_root / "envVariableList", "old\n");
    Add3PEnvVarToMetadataFile(spOptions()).execute();
    Add3PKVPathEntriesToMetadataFile(spOptions()).execute();
    Add3pJavaPathEntriesToMetadataFile(spOptions()).execute();

    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 6u);
    // Each command logs a heading and then the reason, so the headings stand at 0, 2 and 4, and
    // lines[5] is the reason given by the last command.
    EXPECT_EQ(lines[0], "Error getting all environment variables for 3P from instruction sets");
    EXPECT_EQ(lines[2], "Error getting KORVEN path entries from Instruction Set files");
    EXPECT_EQ(lines[4], "Unable to add 3p java path entries to metadata file");
    EXPECT_NE(lines[5].find("broken.xml"), std::string::npos) << lines[5];
    EXPECT_FALSE(stdfs::exists(m_root / "envVariableList"));
  }
}

}  // namespace
}  // namespace setupsteps_test
