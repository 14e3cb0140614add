#pragma once

#include "qvinstall_repository_adapter/qvinstall_repository_adapter_export.h"

#include <map>
#include <memory>
#include <string>

#include "qvinstall_engine/ComponentToInstallData.h"
#include "qvinstall_engine/Product.h"

namespace install::repository_adapter {

/// One repository of products and components, as the installer reaches it.
class QVINSTALL_REPOSITORY_ADAPTER_EXPORT RepositoryAdapter {
 public:
  virtual ~RepositoryAdapter();

  /// The products the repository offers, by base code.
  virtual std::map<std::u16string, std::shared_ptr<const install::product_api::Product>> getProducts() const = 0;
  /// Where the repository holds each of `components`.
  virtual std::map<std::u16string, std::u16string> resolveComponentURIs(
      const install::component_api::ComponentList& components) const = 0;
};

}  // namespace install::repository_adapter
