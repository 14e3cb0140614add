/*
 * Checks the pointer once so that callers can work with a reference. The reference does not extend
 * the adapter's lifetime, so the caller must keep the shared pointer while using it.
 */
#include "installer/progress_meter/detail/RequireAdapter.h"

#include <stdexcept>

namespace install::progress_meter::detail {

const install::repository_adapter::RepositoryAdapter& requireAdapter(
    const std::shared_ptr<install::repository_adapter::RepositoryAdapter>& adapter) {
  if (!adapter) {
    throw std::invalid_argument(
        "install::progress_meter::ProgressMeter: the repository manager has no repository adapter for this artifact "
        "type");
  }
  return *adapter;
}

}  // namespace install::progress_meter::detail
