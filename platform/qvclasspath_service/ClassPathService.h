#pragma once

#include "qvclasspath_service/qvclasspath_service_export.h"

#include <string>

/// Generates the product's Java class path; registered by the bundle "classpath_services" under
/// the interface id "ClassPathService".
class QVCLASSPATH_SERVICE_EXPORT ClassPathService {
 public:
  virtual ~ClassPathService();

  /// Writes the class path of the product installed at `root`; failures throw `std::exception`s.
  virtual void generateClassPath(std::u16string root) = 0;
};

namespace classpath_service {

/// Name of the bundle that registers the class-path service; a bundle folder holds it as
/// "classpath_services.bundle".
inline constexpr const char* kBundleName = "classpath_services";

}  // namespace classpath_service
