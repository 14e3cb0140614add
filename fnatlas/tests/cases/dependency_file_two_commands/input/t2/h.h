/*
 * Defines second, under the same file name as the header in t1 that defines first.
 */
#pragma once
int second;
