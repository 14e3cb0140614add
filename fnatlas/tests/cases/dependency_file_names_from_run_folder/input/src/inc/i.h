/*
 * Defines one int; a.cpp omits the inc folder, so finding this header takes an include path.
 */
#pragma once
int i;
