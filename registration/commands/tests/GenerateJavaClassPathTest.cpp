/*
 * Checks that the command generates the Java class path through a service found in a bundle, and
 * that each failure ends in one logged error. Some tests place a bundle under the real service's
 * name and compare the written classpath.txt; the others place the fake bundle, whose service only
 * records the roots it receives or throws on request. The fake's behaviour is read when the bundle
 * starts or the service is called, so it must be set before the command runs.
 */
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "registration/commands/tests/CommandTestSupport.h"
#include "registration/commands/GenerateJavaClassPath.h"
#include "cppmicroservices/BundleContext.h"
#include "qvclasspath_service/ClassPathService.h"
#include "qvcppmicroservices/cppmicroservices.h"

namespace setupsteps_test {
namespace {

using registration::commands::GenerateJavaClassPath;
namespace layer = foundation::cppmicroservices;

constexpr const char* kFakeBundle = "classpath_fake";

/// A class-path service that records the roots it is given and fails when told to.
struct FakeClassPathService : ClassPathService {
  void generateClassPath(std::u16string root) override {
    // Recorded before the failure check, so a call that throws is still visible in the list.
    roots.push_back(fl::i18n::ustring_to_utf8(root));
    if (!failure.empty()) {
      throw std::runtime_error(failure);
    }
  }
  std::vector<std::string> roots;
  // Text of the exception to throw; empty means the call succeeds.
  std::string failure;
};

/// What the fake bundle does when it starts.
enum class FakeBundle { registersService, registersNothing, failsToStart };

class GenerateJavaClassPathTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    m_root = (folder() / "korven").string();
    // Lies outside the product root, so a bundle can be found only through the micro-service
    // setting.
    m_microServiceRoot = folder() / "microservices";
  }

  /// Puts a bundle into the class-path bundle folder under `microServiceRoot`.
  static void placeBundle(const stdfs::path& microServiceRoot, const std::string& name) {
    writeText(microServiceRoot / "bin" / "tuxamd64" / "classpath_services" / (name + ".bundle"), "");
  }

  registration::utility::Options commandOptions(const std::string& microServiceRoot) const {
    return options({{Keys::korvenRoot, m_root}, {Keys::microServiceInstallRoot, microServiceRoot}});
  }

  std::string m_root;
  stdfs::path m_microServiceRoot;
  std::optional<layer::ScopedFramework> m_framework{std::in_place};
  std::shared_ptr<FakeClassPathService> m_service = std::make_shared<FakeClassPathService>();
  FakeBundle m_bundle = FakeBundle::registersService;
  // The callback reads m_bundle and m_service when the bundle starts, not when it is registered,
  // so a test can still change them after the fixture is built.
  const layer::BundleRegistration m_fakeBundle{kFakeBundle,
                                               [this](cppmicroservices::BundleContext context) { startFake(context); }};

 private:
  void startFake(cppmicroservices::BundleContext context) {
    if (m_bundle == FakeBundle::failsToStart) {
      throw std::runtime_error("bundle start failed");
    }
    if (m_bundle == FakeBundle::registersService) {
      context.RegisterService<ClassPathService>(m_service);
    }
  }
};

TEST_F(GenerateJavaClassPathTest, GeneratesAndRegeneratesThroughTheBundlesService) {
  // Uses the real service's bundle name, so the fake stays out of play and the file checked below
  // is written by that service.
  placeBundle(m_microServiceRoot, classpath_service::kBundleName);
  writeText(folder() / "korven" / "java" / "jar" / "core.jar", "");
  const GenerateJavaClassPath command(commandOptions(m_microServiceRoot.string()));

  command.execute();
  EXPECT_EQ(readFile(folder() / "korven" / "java" / "classpath.txt"), "java/jar/core.jar\n");
  writeText(folder() / "korven" / "java" / "jar" / "added.jar", "");
  command.undo();
  // undo() does not delete the file; it writes it anew from the jars now present, so the added jar
  // appears, listed before core.jar.
  EXPECT_EQ(readFile(folder() / "korven" / "java" / "classpath.txt"), "java/jar/added.jar\njava/jar/core.jar\n");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Generating Java class path for " + m_root,
                                                  "Successfully generated Java class path for " + m_root,
                                                  "Regenerating Java class path for " + m_root,
                                                  "Successfully regenerated Java class path for " + m_root}));
}

TEST_F(GenerateJavaClassPathTest, AClassPathBehindALinkKeepsTheLinkAndItsMode) {
  placeBundle(m_microServiceRoot, classpath_service::kBundleName);
  writeText(folder() / "korven" / "java" / "jar" / "core.jar", "");
  const stdfs::path classPath = folder() / "korven" / "java" / "classpath.txt";
  // The old entry must be gone afterwards, while the link and the 0600 mode of the file behind it
  // remain.
  const stdfs::path file = privateFileBehindLink(classPath, "java/jar/old.jar\n");
  GenerateJavaClassPath(commandOptions(m_microServiceRoot.string())).execute();
  expectPrivateFileBehindLink(classPath, file, "java/jar/core.jar\n");
}

TEST_F(GenerateJavaClassPathTest, AFailureEndsInOneLineWithTheErrorText) {
  struct Case {
    const char* what;
    FakeBundle bundle;
    std::string serviceFailure;
    bool placeBundle;
    std::string error;
  };
  // The cases fail at different stages: while the service works, while the bundle starts, when no
  // service is registered, and when there is no bundle folder at all.
  const Case cases[] = {
      {"service throws", FakeBundle::registersService, "no write access", true, "no write access"},
      {"bundle start fails", FakeBundle::failsToStart, "", true, "bundle start failed"},
      {"no service registered", FakeBundle::registersNothing, "", true, "No ClassPathService is registered"},
      {"no bundle folder", FakeBundle::registersService, "", false,
       "No bundle folder at \"" + (m_microServiceRoot / "bin/tuxamd64/classpath_services").string() + "\""},
  };
  for (const Case& c : cases) {
    for (const bool undo : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (undo ? " (undo)" : " (execute)"));
      // Gives each of the eight rounds, four cases in two directions, a framework in which the
      // bundle has not started yet.
      m_framework.emplace();
      // Clears the previous round's bundle; the case without a bundle folder depends on it.
      stdfs::remove_all(m_microServiceRoot);
      if (c.placeBundle) {
        placeBundle(m_microServiceRoot, kFakeBundle);
      }
      m_bundle = c.bundle;
      m_service->failure = c.serviceFailure;
      restartLog();

      const GenerateJavaClassPath command(commandOptions(m_microServiceRoot.string()));
      undo ? command.undo() : command.execute();
      const std::string failed =
          undo ? "Failed to regenerate Java classpath for " : "Failed to generate Java classpath for ";
      const std::string before = undo ? "Regenerating Java class path for " : "Generating Java class path for ";
      // Exactly two lines: the announcement and the error, with no success line after a failure.
      EXPECT_EQ(logLines(), (std::vector<std::string>{before + m_root, failed + m_root + ". Error: " + c.error}));
    }
  }
}

TEST_F(GenerateJavaClassPathTest, AnEmptyMicroServiceRootStartsTheBundleBelowTheWorkingFolder) {
  // An empty root makes the bundle folder relative, so the bundle goes directly below the folder
  // that becomes the working folder.
  placeBundle(folder(), kFakeBundle);
  const stdfs::path previous = stdfs::current_path();
  stdfs::current_path(folder());
  GenerateJavaClassPath(commandOptions("")).execute();
  stdfs::current_path(previous);

  // The service still receives the full product root: an empty micro-service root affects where
  // the bundle is found, not what the class path is generated for.
  EXPECT_EQ(m_service->roots, std::vector<std::string>{m_root});
  EXPECT_EQ(logLines().back(), "Successfully generated Java class path for " + m_root);
}

}  // namespace
}  // namespace setupsteps_test
