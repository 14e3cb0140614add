#include "shapes.h"

/// @qvClassName shapes.Widget
using WidgetGadget = shapes::Gadget;
