/*
 * Tests the command that writes pathdef.kv by checking the folders it writes, the log lines it
 * leaves and the exceptions it lets through. Two tests use the product's own generator and the
 * virtual file system's bundle; the others go through runWithFake, which swaps in a FakeGenerator
 * for one run. Such a test sets the fake's folders, location or failing step, runs the command and
 * reads back what the fake recorded. Bundle start-up is faked too: SetUp puts a bundle file on
 * disk whose name matches a bundle registered in the fixture, and starting it calls m_bundleStart.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/GeneratePathDef.h"
#include "cppmicroservices/BundleContext.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "qvflstoragevfs/Exception.h"
#include "qvflstoragevfs/VfsBundle.h"
#include "qvsearch_path_pathdef_generator/PathdefGenerator.h"

namespace setupsteps_test {
namespace {

using registration::commands::GeneratePathDef;
namespace layer = foundation::cppmicroservices;
namespace paths = CalderWyn::PathManagement;
namespace vfs = foundation::storage::vfs;

constexpr const char* kFakeVfsBundle = "vfs_fake";
constexpr const char* kUnexpectedCode = "Unexpected error code from vfs::Exception";

vfs::AbsoluteIRI iriOf(const stdfs::path& path) { return vfs::AbsoluteIRI(u16("file://" + path.string())); }

/// A generator that hands out given folders, records what it is asked to write and can fail at any step.
struct FakeGenerator : paths::PathdefGenerator {
  // Like the other overrides, it calls step before doing anything else, so a failing step leaves
  // no trace in the fake.
  vfs::File getPathdefFile() const override {
    step("getPathdefFile");
    return vfs::File(file, {});
  }
  std::vector<std::unique_ptr<paths::PathEntry>> getPathEntries() const override {
    step("getPathEntries");
    std::vector<std::unique_ptr<paths::PathEntry>> entries;
    for (const vfs::AbsoluteIRI& folder : entryFolders) {
      entries.push_back(std::make_unique<paths::PathEntry>(folder.toString()));
    }
    return entries;
  }
  std::vector<vfs::AbsoluteIRI> readFoldersFromPathdef(const vfs::File& read,
                                                       paths::Diagnostics& diagnostics) const override {
    step("readFoldersFromPathdef");
    EXPECT_EQ(read.getLocation(), file);
    // A diagnostic is handed back although the folders are fine, so a command that logged
    // diagnostics would break the exact log comparisons in the tests.
    diagnostics.push_back(std::make_unique<resource_core::BaseMsgID>("KORVEN:virtualfilesystem", "ioError", 1));
    return pathdefFolders;
  }
  // Turns the entries back into the identifiers getPathEntries built them from. They come as a
  // pointer and a count, so the loop must stop at first[count - 1]; a count of zero gives an empty
  // list.
  std::vector<vfs::AbsoluteIRI> getFoldersFromEntries(const std::unique_ptr<paths::PathEntry>* first, std::size_t count,
                                                      paths::Diagnostics& diagnostics) const override {
    step("getFoldersFromEntries");
    diagnostics.push_back(std::make_unique<resource_core::BaseMsgID>("KORVEN:virtualfilesystem", "ioError", 1));
    std::vector<vfs::AbsoluteIRI> folders;
    for (std::size_t i = 0; i < count; ++i) {
      folders.emplace_back(first[i]->getRelativeFolder());
    }
    return folders;
  }
  // Ties the last two steps together: the list must equal the one passed to prepareFolders before,
  // and the location must be the one getPathdefFile gave. The list is stored after step returns,
  // so a failing write leaves written without a value.
  void writePathdef(const std::vector<vfs::AbsoluteIRI>& folders, const vfs::File& written, bool flag) const override {
    step("writePathdef");
    EXPECT_EQ(written.getLocation(), file);
    EXPECT_FALSE(flag);
    EXPECT_EQ(folders, prepared);
    this->written = folders;
  }
  void prepareFolders(const std::vector<vfs::AbsoluteIRI>& folders) const override {
    step("prepareFolders");
    prepared = folders;
  }

  // Runs failure when the named step is the one chosen to fail. The step is cut short only if
  // failure throws; if it returned, the step would go on. The default empty failingStep matches
  // none of the names passed in, so failure may stay unset until a test picks a step.
  void step(const std::string& name) const {
    if (name == failingStep) {
      failure();
    }
  }

  // By default there is no such file. Tests that need one create it and point this member at it.
  vfs::AbsoluteIRI file{u"file:///nowhere/pathdef.kv"};
  std::vector<vfs::AbsoluteIRI> pathdefFolders;
  std::vector<vfs::AbsoluteIRI> entryFolders;
  std::string failingStep;
  std::function<void()> failure;
  mutable std::vector<vfs::AbsoluteIRI> prepared;
  // Has no value until something is written, which differs from a written empty list.
  mutable std::optional<std::vector<vfs::AbsoluteIRI>> written;
};

class GeneratePathDefTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_root = folder() / "korven";
    stdfs::create_directories(m_root);
    m_microServiceRoot = folder() / "microservices";
    // An empty file is enough here, since the bundle's code is the callback registered in
    // m_fakeBundle under the same name.
    writeText(m_microServiceRoot / "bin" / "tuxamd64" / "vfs" / (std::string(kFakeVfsBundle) + ".bundle"), "");
  }

  registration::utility::Options commandOptions() const {
    return options({{Keys::korvenRoot, m_root.string()}, {Keys::microServiceInstallRoot, m_microServiceRoot.string()}});
  }

  /// An existing folder of the product.
  vfs::AbsoluteIRI folderIri(const std::string& relative) const {
    // Creating the folder matters because the command drops folders that do not exist. For a
    // missing folder the tests call iriOf directly.
    stdfs::create_directories(m_root / relative);
    return iriOf(m_root / relative);
  }

  /// Runs the command with the fake generator in place.
  void runWithFake(bool undo = false) {
    // The factory is in force while this object lives, so it must be declared before the command
    // runs and stay in scope until it is done. It hands out the shared m_fake, which a test can
    // inspect afterwards.
    const paths::ScopedPathdefGeneratorFactory factory([this](vfs::CanonicalAbsoluteIRI root) {
      m_generatorRoot = root.toString();
      return m_fake;
    });
    const GeneratePathDef command(commandOptions());
    undo ? command.undo() : command.execute();
  }

  /// Makes the bundle folder hold the virtual file system's own bundle in place of the fake.
  void useTheVfsBundle() const {
    const stdfs::path bundles = m_microServiceRoot / "bin" / "tuxamd64" / "vfs";
    stdfs::remove(bundles / (std::string(kFakeVfsBundle) + ".bundle"));
    writeText(bundles / (std::string(vfs::kVfsBundleName) + ".bundle"), "");
  }

  std::string before() const { return "Generating pathdef.kv for " + m_root.string(); }
  std::string success() const { return "Successfully generated pathdef.kv for " + m_root.string(); }
  std::string failed() const { return "Failed to generate pathdef.kv for " + m_root.string() + ". Error: "; }

  stdfs::path m_root;
  stdfs::path m_microServiceRoot;
  std::shared_ptr<FakeGenerator> m_fake = std::make_shared<FakeGenerator>();
  std::u16string m_generatorRoot;
  std::optional<layer::ScopedFramework> m_framework{std::in_place};
  // Looked up at the moment the bundle starts, so a test can set it after the registration below
  // was made.
  std::function<void()> m_bundleStart = [] {};
  const layer::BundleRegistration m_fakeBundle{kFakeVfsBundle,
                                               [this](cppmicroservices::BundleContext) { m_bundleStart(); }};
};

// Runs once with no pathdef.kv, then as undo over an edited one. Undo does not delete or restore
// the file; it generates it again.
TEST_F(GeneratePathDefTest, WritesTheProductFoldersIntoPathdefAndRewritesItOnUndo) {
  useTheVfsBundle();
  stdfs::create_directories(m_root / "toolbox" / "korven");
  stdfs::create_directories(m_root / "toolbox" / "local");
  stdfs::create_directories(folder() / "user");
  const GeneratePathDef command(commandOptions());
  const stdfs::path pathdef = m_root / "toolbox" / "local" / "pathdef.kv";

  command.execute();
  const std::string korven = "file://" + (m_root / "toolbox" / "korven").string() + "\n";
  const std::string local = "file://" + (m_root / "toolbox" / "local").string() + "\n";
  const std::string user = "file://" + (folder() / "user").string() + "\n";
  const std::string header = "# The product's default search path, one folder per line.\n";
  EXPECT_EQ(readFile(pathdef), header + korven + local);

  // The folders of the old file come first; one that is gone is dropped.
  writeText(pathdef, header + user + "file:///gone\n" + local);
  stdfs::create_directories(m_root / "toolbox" / "signal");
  command.undo();
  const std::string signal = "file://" + (m_root / "toolbox" / "signal").string() + "\n";
  // The old file gives user, gone and local; gone is dropped. The entries korven, local and signal
  // then add korven and signal, because local is already listed.
  EXPECT_EQ(readFile(pathdef), header + user + local + korven + signal);

  EXPECT_EQ(logLines(), (std::vector<std::string>{before(), success(), "Regenerating pathdef.kv for " + m_root.string(),
                                                  "Successfully regenerated pathdef.kv for " + m_root.string()}));
}

TEST_F(GeneratePathDefTest, APathdefBehindALinkKeepsTheLinkAndItsMode) {
  useTheVfsBundle();
  stdfs::create_directories(m_root / "toolbox" / "korven");
  const stdfs::path pathdef = m_root / "toolbox" / "local" / "pathdef.kv";
  // This also makes toolbox/local exist, which is why that folder is in the expected text although
  // the file starts out empty.
  stdfs::create_directories(pathdef.parent_path());
  const stdfs::path file = privateFileBehindLink(pathdef, "");
  GeneratePathDef(commandOptions()).execute();
  expectPrivateFileBehindLink(pathdef, file,
                              "# The product's default search path, one folder per line.\nfile://" +
                                  (m_root / "toolbox" / "korven").string() + "\nfile://" +
                                  (m_root / "toolbox" / "local").string() + "\n");
  EXPECT_EQ(logLines(), (std::vector<std::string>{before(), success()}));
}

TEST_F(GeneratePathDefTest, WithoutAPathdefFileOnlyExistingEntryFoldersAreWritten) {
  m_fake->entryFolders = {folderIri("toolbox/b"), iriOf(m_root / "toolbox" / "missing"), folderIri("toolbox/a")};
  runWithFake();
  EXPECT_EQ(m_fake->written, (std::vector<vfs::AbsoluteIRI>{folderIri("toolbox/b"), folderIri("toolbox/a")}));
  EXPECT_EQ(m_generatorRoot, u16("file://" + m_root.string()));
  // The generator's diagnostics are not reported.
  EXPECT_EQ(logLines(), (std::vector<std::string>{before(), success()}));
}

TEST_F(GeneratePathDefTest, FoldersOfTheFileAndTheEntriesAreWrittenOnceInOrderWhenTheyExist) {
  writeText(m_root / "pathdef.kv", "");
  m_fake->file = iriOf(m_root / "pathdef.kv");
  // The file's z, gone, b, z and the entries' a, b, gone give z, b, a. The first occurrence
  // decides the position, and the file's folders precede the entries.
  m_fake->pathdefFolders = {folderIri("user/z"), iriOf(m_root / "gone"), folderIri("toolbox/b"), folderIri("user/z")};
  m_fake->entryFolders = {folderIri("toolbox/a"), folderIri("toolbox/b"), iriOf(m_root / "gone")};
  runWithFake();
  EXPECT_EQ(m_fake->written,
            (std::vector<vfs::AbsoluteIRI>{folderIri("user/z"), folderIri("toolbox/b"), folderIri("toolbox/a")}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{before(), success()}));
}

TEST_F(GeneratePathDefTest, AVfsErrorIsLoggedAsTwoLinesWithTheCatalogTextOfItsCode) {
  struct Case {
    int errorCode;
    const char* key;  // nullptr: no catalog text for the code
  };
  // Codes without a key, such as 0, 3 or -1, lead to the fixed text in kUnexpectedCode; code 9
  // leads to the catalog text of ioError with the location as argument 0.
  const Case cases[] = {
      {0, nullptr},         {1, "invalidLocation"},  {2, "permissionDenied"},
      {3, nullptr},         {4, "resourceNotFound"}, {5, "readOnlyProvider"},
      {6, "fileTooLarge"},  {7, "resourceInUse"},    {8, "noSpaceLeft"},
      {9, "ioError"},       {10, nullptr},           {11, nullptr},
      {12, "unknownError"}, {13, nullptr},           {-1, nullptr},
  };
  // Differs from the fake's own file location, so the expected text also shows that the location
  // comes from the exception.
  const vfs::AbsoluteIRI location = iriOf(m_root / "toolbox" / "local" / "pathdef.kv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorCode);
    restartLog();
    m_fake->failingStep = "writePathdef";
    m_fake->failure = [&] { throw vfs::Exception(c.errorCode, location); };
    runWithFake();

    std::string text = kUnexpectedCode;
    if (c.key != nullptr) {
      resource_core::BaseMsgID message("KORVEN:virtualfilesystem", c.key, 1);
      message.set_argument(0, location.toString());
      text = fl::i18n::ustring_to_utf8(fl::i18n::MessageCatalog::get_message(message));
    }
    EXPECT_EQ(logLines(), (std::vector<std::string>{before(), failed(), text}));
  }
}

TEST_F(GeneratePathDefTest, APermissionErrorAtTheFileNamesTheFile) {
  const vfs::AbsoluteIRI location = iriOf(m_root / "toolbox" / "local" / "pathdef.kv");
  m_fake->failingStep = "readFoldersFromPathdef";
  m_fake->failure = [&] { throw vfs::Exception(vfs::PERMISSION_DENIED, location); };
  writeText(m_root / "pathdef.kv", "");
  m_fake->file = iriOf(m_root / "pathdef.kv");
  runWithFake(true);
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"Regenerating pathdef.kv for " + m_root.string(), failed(),
                                      "Permission denied: " + fl::i18n::ustring_to_utf8(location.toString())}));
  EXPECT_FALSE(m_fake->written);
}

TEST_F(GeneratePathDefTest, AVfsErrorOfTheCommandsOwnExistenceTestIsLogged) {
  // The storage system cannot resolve this identifier.
  m_fake->entryFolders = {vfs::AbsoluteIRI(u"https://host/toolbox")};
  runWithFake();
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{before(), failed(), "The location is not valid: https://host/toolbox"}));
}

// An exception that is no vfs::Exception passes through the command. The opening line is already
// in the log by then, and no failure line follows.
TEST_F(GeneratePathDefTest, OtherErrorsReachTheCallerUnlogged) {
  m_fake->failingStep = "getPathEntries";
  m_fake->failure = [] { throw std::out_of_range("no entries today"); };
  EXPECT_THROW(runWithFake(), std::out_of_range);
  EXPECT_EQ(logLines(), (std::vector<std::string>{before()}));
}

TEST_F(GeneratePathDefTest, ABundleFailureIsThrownAgainAsARuntimeErrorWithTheSameText) {
  struct Case {
    const char* what;
    std::function<void()> start;
    std::string text;
  };
  const Case cases[] = {
      {"logic error", [] { throw std::logic_error("vfs bundle broke"); }, "vfs bundle broke"},
      // Even a file-system error of the bundle is no longer one once it is thrown again.
      {"vfs error", [] { throw vfs::Exception(vfs::IO_ERROR, vfs::AbsoluteIRI(u"file:///x")); },
       "Virtual file system error 9 at file:///x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh framework for each case makes the bundle start again, which is what calls
    // m_bundleStart.
    m_framework.emplace();
    restartLog();
    m_bundleStart = c.start;
    try {
      runWithFake();
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& error) {
      // For a reference to a polymorphic object typeid gives the dynamic type, so this demands
      // exactly std::runtime_error and rejects a derived class.
      EXPECT_EQ(typeid(error), typeid(std::runtime_error));
      EXPECT_EQ(error.what(), c.text);
    }
    EXPECT_EQ(logLines(), (std::vector<std::string>{before()}));
    EXPECT_FALSE(m_fake->written);
  }

  // Without the install root there is no bundle folder at all, and this too must reach the caller
  // as an exception.
  stdfs::remove_all(m_microServiceRoot);
  EXPECT_THROW(runWithFake(), std::runtime_error);
}

}  // namespace
}  // namespace setupsteps_test
