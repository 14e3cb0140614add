#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cppmicroservices/Bundle.h"
#include "cppmicroservices/ServiceReference.h"

namespace cppmicroservices::detail {

/// The text of every failure on a stopped framework.
inline constexpr const char* kContextNoLongerValid = "The bundle context is no longer valid";

/// One registered service.
struct ServiceRecord {
  std::string interfaceId;
  std::shared_ptr<void> service;
  ServiceProperties properties;
};

/// One installed bundle.
struct BundleRecord {
  long id = 0;
  std::string symbolicName;
  std::string location;
  BundleActivator activator;
  bool active = false;
};

/// Everything one framework holds; shared by its contexts, bundles and references.
struct CoreState {
  std::mutex mutex;
  bool valid = true;
  long lastServiceId = 0;
  long lastBundleId = 0;
  std::vector<std::shared_ptr<const ServiceRecord>> services;  // in registration order
  std::vector<std::shared_ptr<BundleRecord>> bundles;          // in installation order
};

}  // namespace cppmicroservices::detail
