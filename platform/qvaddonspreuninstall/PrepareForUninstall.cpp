/*
 * Supplies the out-of-line constructor, destructor and `run` of the preparation step; `run`
 * ignores its arguments and throws on every call, so callers must handle the exception.
 */
#include "qvaddonspreuninstall/PrepareForUninstall.h"

#include <stdexcept>

namespace install::addons::pre_uninstall {

PrepareForUninstall::PrepareForUninstall() = default;

PrepareForUninstall::~PrepareForUninstall() = default;

void PrepareForUninstall::run(const std::vector<std::u16string>&, const install::component_api::ComponentList&,
                              const std::u16string&) {
  throw std::runtime_error("install::addons::pre_uninstall::PrepareForUninstall: not available in this build");
}

}  // namespace install::addons::pre_uninstall
