/*
 * Decides which generator a caller gets: the one from a temporarily installed factory, or else the
 * local file-system one. The factory sits in a single slot shared by all threads and guarded by a
 * mutex.
 */
#include "qvsearch_path_pathdef_generator/PathdefGenerator.h"

#include <mutex>
#include <stdexcept>

#include "qvsearch_path_pathdef_generator/LocalPathdefGenerator.h"

namespace CalderWyn::PathManagement {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialization.
std::mutex& factoryMutex() {
  static std::mutex mutex;
  return mutex;
}

ScopedPathdefGeneratorFactory::Factory& replacedFactory() {
  static ScopedPathdefGeneratorFactory::Factory factory;
  return factory;
}

}  // namespace

PathEntry::PathEntry(std::u16string relativeFolder) : m_relativeFolder(std::move(relativeFolder)) {}
PathEntry::~PathEntry() = default;

PathdefGenerator::~PathdefGenerator() = default;

std::shared_ptr<PathdefGenerator> CreatePathdefGenerator(foundation::storage::vfs::CanonicalAbsoluteIRI root) {
  ScopedPathdefGeneratorFactory::Factory factory;
  {
    const std::lock_guard<std::mutex> lock(factoryMutex());
    // The factory is copied under the lock and called after its release, so one that itself calls
    // CreatePathdefGenerator does not deadlock on the non-recursive mutex.
    factory = replacedFactory();
  }
  if (factory) {
    return factory(std::move(root));
  }
  return std::make_shared<LocalPathdefGenerator>(std::move(root));
}

ScopedPathdefGeneratorFactory::ScopedPathdefGeneratorFactory(Factory factory) {
  const std::lock_guard<std::mutex> lock(factoryMutex());
  if (replacedFactory()) {
    // Throwing from the constructor means this object's destructor never runs, so the factory
    // already in place stays installed.
    throw std::logic_error("ScopedPathdefGeneratorFactory: another factory is already in place");
  }
  replacedFactory() = std::move(factory);
}

ScopedPathdefGeneratorFactory::~ScopedPathdefGeneratorFactory() {
  const std::lock_guard<std::mutex> lock(factoryMutex());
  replacedFactory() = nullptr;
}

}  // namespace CalderWyn::PathManagement
