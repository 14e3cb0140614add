#include "ozk.h"

namespace shapes {
/// @qvClassName shapes.Plain
class Plain {};
}  // namespace shapes
