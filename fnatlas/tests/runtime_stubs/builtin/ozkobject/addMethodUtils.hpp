/*
 * Declares a setter that ties a name to a callback mapping two strings to a function object.
 */
#pragma once

#include <functional>
#include <string>

#include "builtin/IBuiltinModule.hpp"

namespace CalderWyn::builtin::ozkobject {
void setKfhFinder(const char* korvenName, std::function<Kfh_KORVEN_fn*(std::string const&, std::string const&)> finder);
}  // namespace CalderWyn::builtin::ozkobject
