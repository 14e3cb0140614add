#pragma once

#include <memory>

#include "qvinstall_repository_adapter/RepositoryAdapter.h"

namespace install::progress_meter::detail {

/// The adapter `adapter` points to; throws `std::invalid_argument` when the run was given none.
const install::repository_adapter::RepositoryAdapter& requireAdapter(
    const std::shared_ptr<install::repository_adapter::RepositoryAdapter>& adapter);

}  // namespace install::progress_meter::detail
