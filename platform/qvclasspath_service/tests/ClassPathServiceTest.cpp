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
    return std::static_pointer_cast<ClassPathService>(
        cppmicroservices::ServiceObjectsBase(context, references.front()).GetService());
  }

  support::testing::ScratchFolder m_scratch{"qvclasspath_"};
  const stdfs::path m_folder = m_scratch.path();
  layer::ScopedFramework m_framework;
};

TEST_F(ClassPathServiceTest, ListsTheProductsJavaArchives) {
  const stdfs::path root = m_folder / "korven";
  touch(root / "java" / "jar" / "zeta.jar");
  touch(root / "java" / "jar" / "sub" / "alpha.jar");
  touch(root / "java" / "jar" / "notes.txt");

  startedService()->generateClassPath(fl::i18n::utf8_to_ustring(root.string()));
  std::ostringstream text;
  text << std::ifstream(root / "java" / "classpath.txt").rdbuf();
  EXPECT_EQ(text.str(), "java/jar/sub/alpha.jar\njava/jar/zeta.jar\n");
}

TEST_F(ClassPathServiceTest, AProductWithoutJavaArchivesFails) {
  EXPECT_THROW(startedService()->generateClassPath(fl::i18n::utf8_to_ustring((m_folder / "none").string())),
               std::runtime_error);
}

}  // namespace
