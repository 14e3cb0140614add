/*
 * Defines the global int r for the source that includes it.
 */
#pragma once
int r;
