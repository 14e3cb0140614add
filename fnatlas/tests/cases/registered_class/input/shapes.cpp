#include "shapes.h"

/// @qvClassName shapes.Widget
using WidgetGadget = shapes::Gadget;

namespace shapes {
/// @qvOzkIndexingFunction ParenReference shapes::Widget
double referenceWidget(int index) noexcept { return index; }

/// @qvOzkIndexingFunction ParenAssign ::shapes::Widget
/// @qvOzkIndexingFunction BraceAssign shapes::Widget
void assignWidget(int index, double value) {}

/// @qvOzkIndexingFunction CountBrace shapes::Widget
int countWidget() noexcept { return 0; }
}  // namespace shapes
