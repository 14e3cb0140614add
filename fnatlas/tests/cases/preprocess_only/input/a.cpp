#include "a.h"
/// @qvBuiltinFunction f
void f();
KORVEN_CLS_REG(Thing, scope=Public)
