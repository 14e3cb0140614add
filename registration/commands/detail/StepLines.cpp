/*
 * Brackets a step with two log lines, so a first line without its success line marks a step that
 * did not finish.
 */
#include "registration/commands/detail/StepLines.h"

namespace registration::commands::detail {

void runBetweenStepLines(const LogLine& log, const StepTexts& texts, const std::u16string& productRoot,
                         const std::function<void()>& step) {
  log(texts.before + productRoot);
  step();
  log(texts.success + productRoot);
}

}  // namespace registration::commands::detail
