// Expands a registration macro to nothing, so its arguments never reach the compiler.
#define KORVEN_CLS_REG(...)

KORVEN_CLS_REG(demo.Shape, scope=Everywhere)
