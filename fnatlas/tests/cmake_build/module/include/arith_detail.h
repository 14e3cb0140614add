/*
 * Doubles an int; being inline, the function may be included by several sources.
 */
#pragma once
namespace demo::detail {
inline int twice(int value) { return 2 * value; }
}  // namespace demo::detail
