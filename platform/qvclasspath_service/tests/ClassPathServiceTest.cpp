/*
 * Tests the class-path service through the service framework, as a client would get it. The
 * fixture places the bundle's marker file in a scratch folder, and `startedService` starts the
 * bundle from there and looks the service up. Each test then builds a product folder beneath the
 * same scratch folder and checks the written list or the failure.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cppmicroservices/BundleContext.h"
#include "cppmicroservices/ServiceObjects.h"
#include "qvclasspath_service/ClassPathService.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "qvi18n/i18n.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScratchFolder.h"

namespace {

namespace stdfs = std::filesystem;
namespace layer = foundation::cppmicroservices;

class ClassPathServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { touch(m_folder / "classpath_services.bundle"); }

  static void touch(const stdfs::path& file) { support::testing::writeText(file, ""); }

  // The service that the bundle registers when it starts from the test's folder.
  std::shared_ptr<ClassPathService> startedService() {
    layer::installAndStart(fl::filesystem::upath(fl::i18n::utf8_to_ustring(m_folder.string())));
    auto context = layer::getFramework()->GetBundleContext();
    const auto references = context.GetServiceReferences<ClassPathService>();
    EXPECT_EQ(references.size(), 1u);
    EXPECT_EQ(references.front().GetInterfaceId(), "ClassPathService");
    // The cast is not checked at run time; it relies on the reference having been looked up by
    // this same interface.
    return std::static_pointer_cast<ClassPathService>(
        cppmicroservices::ServiceObjectsBase(context, references.front()).GetService());
  }

  // The order of these members matters: the path is taken from the scratch folder, and the
  // framework, declared last, is destroyed before the folder goes away.
  support::testing::ScratchFolder m_scratch{"qvclasspath_"};
  const stdfs::path m_folder = m_scratch.path();
  layer::ScopedFramework m_framework;
};

TEST_F(ClassPathServiceTest, ListsTheProductsJavaArchives) {
  const stdfs::path root = m_folder / "korven";
  touch(root / "java" / "jar" / "zeta.jar");
  touch(root / "java" / "jar" / "sub" / "alpha.jar");
  // Must not appear in the list, since only the ".jar" extension counts.
  touch(root / "java" / "jar" / "notes.txt");

  startedService()->generateClassPath(fl::i18n::utf8_to_ustring(root.string()));
  std::ostringstream text;
  text << std::ifstream(root / "java" / "classpath.txt").rdbuf();
  EXPECT_EQ(text.str(), "java/jar/sub/alpha.jar\njava/jar/zeta.jar\n");
}

// The folder "none" is not created, so the check for "java/jar" fails before any write.
TEST_F(ClassPathServiceTest, AProductWithoutJavaArchivesFails) {
  EXPECT_THROW(startedService()->generateClassPath(fl::i18n::utf8_to_ustring((m_folder / "none").string())),
               std::runtime_error);
}

TEST_F(ClassPathServiceTest, TheClassPathIsWrittenSafely) {
  const stdfs::path root = m_folder / "korven";
  const stdfs::path classPath = root / "java" / "classpath.txt";
  touch(root / "java" / "jar" / "core.jar");
  const std::shared_ptr<ClassPathService> service = startedService();
  // The content is fixed by the single archive "core.jar", so both callbacks ignore the text
  // offered to them; the second one states what the file must hold instead.
  support::testing::expectSafeWrites(
      [&](const stdfs::path& target, const std::string&) {
        // The class path has a fixed place: a link there leads the service to each kind of target.
        std::error_code ignored;
        // A link from the previous round has to go first, because `create_symlink` fails on an
        // existing path; `remove` deletes the link and not its target.
        stdfs::remove(classPath, ignored);
        // A relative link would be resolved against the "java" folder, hence the absolute target.
        stdfs::create_symlink(stdfs::absolute(target), classPath);
        try {
          service->generateClassPath(fl::i18n::utf8_to_ustring(root.string()));
          return true;
        } catch (const std::runtime_error&) {
          return false;
        }
      },
      [](const std::string&) { return std::string("java/jar/core.jar\n"); });
}

}  // namespace
