#pragma once

#include <type_traits>
#include <utility>

#include "qvi18n/i18n.h"

namespace kpm::messages {

/// The warning about a release text whose update level cannot be read; its one argument is the release without it.
class InvalidUpdateLevelSyntax : public resource_core::BaseMsgID {
 public:
  template <typename Release>
  requires(!std::is_same_v<std::remove_cvref_t<Release>, InvalidUpdateLevelSyntax>)
  explicit InvalidUpdateLevelSyntax(Release&& release)
      : resource_core::BaseMsgID("kpm:messages", "InvalidUpdateLevelSyntax", 1) {
    set_argument(0, resource_core::BaseMsgID::Argument(std::forward<Release>(release)));
  }
};

}  // namespace kpm::messages
