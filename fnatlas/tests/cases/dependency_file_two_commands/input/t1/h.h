/*
 * Defines first, while the h.h in t2 defines second; the include path decides which one a.cpp
 * gets.
 */
#pragma once
int first;
