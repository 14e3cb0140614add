/*
 * Defines one int; a.cpp checks that this header exists but does not include it.
 */
#pragma once
int probe;
