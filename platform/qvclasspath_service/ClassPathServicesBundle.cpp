/*
 * Implements the class-path service and makes it available as a bundle. A static registration ties
 * an activator to the bundle name; once the bundle is started, the activator registers one service
 * object. That object keeps no state: each call scans the product's archive folder afresh and
 * rewrites the list.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cppmicroservices/BundleContext.h"
#include "qvclasspath_service/ClassPathService.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "qvi18n/i18n.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace classpath_service {
namespace {

namespace stdfs = std::filesystem;

// The class path of a product is every ".jar" below `<root>/java/jar`, relative to the root, in
// name order, one per line in `<root>/java/classpath.txt`.
class JarClassPathService : public ClassPathService {
 public:
  // The folder check comes before anything is written, so a product without archives keeps its old
  // list.
  void generateClassPath(std::u16string root) override {
    const stdfs::path product(fl::i18n::ustring_to_utf8(root));
    const stdfs::path jars = product / "java" / "jar";
    if (!stdfs::is_directory(jars)) {
      throw std::runtime_error("No Java archive folder at \"" + jars.string() + "\"");
    }
    std::vector<std::string> entries;
    for (const stdfs::directory_entry& entry : stdfs::recursive_directory_iterator(jars)) {
      // The comparison is case-sensitive, so "a.JAR" is left out.
      if (entry.is_regular_file() && entry.path().extension() == ".jar") {
        // With the root "/opt/p", the file "/opt/p/java/jar/sub/a.jar" becomes
        // "java/jar/sub/a.jar", with forward slashes.
        entries.push_back(entry.path().lexically_relative(product).generic_string());
      }
    }
    // Directory iteration has no specified order; sorting gives the same file for the same
    // archives.
    std::sort(entries.begin(), entries.end());
    write(product / "java" / "classpath.txt", entries);
  }

 private:
  // Each entry ends with a newline, the last one too; with no archives the file is written empty.
  static void write(const stdfs::path& file, const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
      text += entry + '\n';
    }
    if (const std::error_code error = support::writeFileSafely(file, text)) {
      throw std::runtime_error("Unable to write \"" + support::escapeControlCharacters(file.string()) +
                               "\": " + error.message());
    }
  }
};

const foundation::cppmicroservices::BundleRegistration g_bundle(kBundleName,
                                                                [](cppmicroservices::BundleContext context) {
                                                                  context.RegisterService<ClassPathService>(
                                                                      std::make_shared<JarClassPathService>());
                                                                });

}  // namespace
}  // namespace classpath_service
