/*
 * Defines one int for src/a.cpp, which reaches this header through its parent folder.
 */
#pragma once
int top;
