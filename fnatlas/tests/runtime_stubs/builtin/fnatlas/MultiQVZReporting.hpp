/*
 * A scoped yes/no enum, so a bare bool cannot stand for the reporting choice.
 */
#pragma once

namespace CalderWyn::builtin::fnatlas {
enum class NeedsReporting { NO, YES };
}  // namespace CalderWyn::builtin::fnatlas
