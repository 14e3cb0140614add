/*
 * Scoped yes/no enums that, unlike bare bools, make swapped flags fail to compile.
 */
#pragma once

namespace CalderWyn::builtin::fnatlas {
enum class CallsIntoKorven { NO, YES };
enum class HasSideEffects { NO, YES };
enum class HasWarnings { NO, YES };
enum class HasExceptions { NO, YES };
}  // namespace CalderWyn::builtin::fnatlas
