/*
 * Defines one int for a.cpp, which finds this header in its own folder.
 */
#pragma once
int h;
