#include "h.h"
#include "i.h"
#include "../top.h"
