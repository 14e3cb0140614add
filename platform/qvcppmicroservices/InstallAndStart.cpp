/*
 * Finds the bundles of a folder and starts them with code registered in this process.
 * `BundleRegistration` objects fill a mutex-guarded map from names to activators, and
 * `installAndStart` looks up each bundle file's name in it. A registration must therefore exist
 * before the folder is installed.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "cppmicroservices/BundleContext.h"
#include "qvcppmicroservices/cppmicroservices.h"

namespace foundation::cppmicroservices {
namespace {

// The registered activators, made on first use so that bundles may register from static objects.
struct ActivatorRegistry {
  std::mutex mutex;
  std::map<std::string, ::cppmicroservices::BundleActivator> activators;
};

// The map is complete before the first registration's constructor ends, so it is destroyed after
// that static object, whose destructor still needs it.
ActivatorRegistry& registry() {
  static ActivatorRegistry instance;
  return instance;
}

::cppmicroservices::BundleActivator findActivator(const std::string& symbolicName, const std::string& folder) {
  ActivatorRegistry& activators = registry();
  const std::lock_guard<std::mutex> lock(activators.mutex);
  const auto found = activators.activators.find(symbolicName);
  if (found == activators.activators.end()) {
    throw std::runtime_error("No code is registered for the bundle \"" + symbolicName + "\" in \"" + folder + "\"");
  }
  // Returns a copy, so the caller can use the activator after the lock is released or the
  // registration has ended.
  return found->second;
}

// The bundle files of the folder, in name order.
std::vector<std::filesystem::path> bundleFiles(const std::filesystem::path& folder) {
  // With the error code, a path that cannot be examined counts as no folder instead of raising a
  // different exception.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw std::runtime_error("No bundle folder at \"" + folder.string() + "\"");
  }
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    // Looks at this level only and skips folders named like bundles. A file called just ".bundle"
    // has no extension and is skipped as well.
    if (entry.is_regular_file() && entry.path().extension() == ".bundle") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<::cppmicroservices::Bundle> installAndStart(fl::filesystem::upath bundleFolder) {
  const std::filesystem::path folder(fl::filesystem::detail::make_native_access_form_i18n(bundleFolder.string()));
  // Listed before the framework is fetched, so a missing folder is reported first.
  const std::vector<std::filesystem::path> files = bundleFiles(folder);
  const std::shared_ptr<::cppmicroservices::Framework> framework = getFramework();
  if (!framework) {
    throw std::runtime_error("The service framework is not running");
  }
  ::cppmicroservices::BundleContext context = framework->GetBundleContext();
  std::vector<::cppmicroservices::Bundle> bundles;
  for (const std::filesystem::path& file : files) {
    // "alpha.bundle" gives "alpha", the name its activator must be registered under.
    const std::string symbolicName = file.stem().string();
    ::cppmicroservices::Bundle bundle =
        context.InstallBundle(symbolicName, file.string(), findActivator(symbolicName, folder.string()));
    // Each bundle is started before the next one is looked up; when a later one throws, nothing
    // here stops the earlier ones.
    bundle.Start();
    bundles.push_back(std::move(bundle));
  }
  return bundles;
}

BundleRegistration::BundleRegistration(std::string symbolicName, ::cppmicroservices::BundleActivator activator)
    : m_symbolicName(std::move(symbolicName)) {
  ActivatorRegistry& activators = registry();
  const std::lock_guard<std::mutex> lock(activators.mutex);
  // `emplace` keeps the existing entry for a duplicate name. The throw leaves no object behind, so
  // no destructor erases the first registration.
  if (!activators.activators.emplace(m_symbolicName, std::move(activator)).second) {
    throw std::logic_error("The bundle \"" + m_symbolicName + "\" is already registered");
  }
}

BundleRegistration::~BundleRegistration() {
  ActivatorRegistry& activators = registry();
  const std::lock_guard<std::mutex> lock(activators.mutex);
  activators.activators.erase(m_symbolicName);
}

}  // namespace foundation::cppmicroservices
