#include "widget.h"

/// @qvClassName shapes.Gizmo
using Gizmo = shapes::Widget;
