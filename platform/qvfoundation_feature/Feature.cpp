/*
 * Keeps flag values in one process-wide map keyed by scope and name, guarded by a mutex. A Feature
 * holds only its key, so each read sees the latest value set, even one set after the object was
 * built.
 */
#include "qvfoundation_feature/Feature.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace foundation::feature {
namespace {

struct FlagRegistry {
  std::mutex mutex;
  std::map<std::pair<Scope, std::string>, std::int64_t> values;
};

FlagRegistry& registry() {
  static FlagRegistry instance;
  return instance;
}

}  // namespace

IFeature::~IFeature() = default;

Feature::Feature(Scope scope, std::string name) : m_scope(scope), m_name(std::move(name)) {}

std::int64_t Feature::get() const {
  FlagRegistry& flags = registry();
  const std::lock_guard lock(flags.mutex);
  const auto found = flags.values.find({m_scope, m_name});
  if (found == flags.values.end()) {
    throw std::runtime_error("Feature not found: " + m_name);
  }
  return found->second;
}

void setFeatureValue(Scope scope, const std::string& name, std::optional<std::int64_t> value) {
  FlagRegistry& flags = registry();
  const std::lock_guard lock(flags.mutex);
  if (value) {
    flags.values[{scope, name}] = *value;
  } else {
    // Erasing a name that was never set does nothing, so clearing twice is allowed.
    flags.values.erase({scope, name});
  }
}

}  // namespace foundation::feature
