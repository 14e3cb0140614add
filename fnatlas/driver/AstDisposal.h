#pragma once

namespace fnatlas {

/// What becomes of a translation unit's AST once its scan has ended.
enum class AstDisposal {
  /// Destroyed with its compiler instance.
  Free,
  /// The last translation unit's AST is left for the process exit to reclaim, as Clang's own compiler leaves its
  /// AST: on a large translation unit, taking it apart costs as much as a tenth of the parse. Only for a process that
  /// ends after the run.
  LeaveLastToProcessExit,
};

}  // namespace fnatlas
