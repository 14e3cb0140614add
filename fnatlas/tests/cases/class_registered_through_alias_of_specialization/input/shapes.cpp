#include "shapes.h"

/// @qvClassName shapes.IntBox
using IntBox = shapes::Box<int>;
