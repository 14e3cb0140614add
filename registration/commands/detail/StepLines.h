#pragma once

#include <functional>
#include <string>

#include "registration/commands/detail/FailureLog.h"

namespace registration::commands::detail {

/// The log lines around one direction of a step; each is followed by the product root.
struct StepTexts {
  const char16_t* before;
  const char16_t* success;
};

/// Logs `texts.before` and `productRoot`, runs `step`, then logs `texts.success` and `productRoot`; an exception of
/// `step` passes on to the caller without the success line.
void runBetweenStepLines(const LogLine& log, const StepTexts& texts, const std::u16string& productRoot,
                         const std::function<void()>& step);

}  // namespace registration::commands::detail
