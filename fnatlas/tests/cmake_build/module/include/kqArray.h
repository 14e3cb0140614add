/*
 * Forward-declares kqArray, which is enough for code that only passes pointers to it.
 */
#pragma once
class kqArray;
