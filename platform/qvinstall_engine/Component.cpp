#include "qvinstall_engine/Component.h"

#include <functional>

namespace install::component_api {

Component::~Component() = default;

bool ComponentOrder::operator()(const std::shared_ptr<const Component>& left,
                                const std::shared_ptr<const Component>& right) const {
  // An empty pointer sorts first; the text of a component is asked for only when both exist.
  if (!left || !right) {
    return std::less<const Component*>()(left.get(), right.get());
  }
  const std::u16string leftText = left->getNameAndVersion();
  const std::u16string rightText = right->getNameAndVersion();
  if (leftText != rightText) {
    return leftText < rightText;
  }
  return std::less<const Component*>()(left.get(), right.get());
}

}  // namespace install::component_api
