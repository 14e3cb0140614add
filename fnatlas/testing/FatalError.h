#pragma once

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Expects `statement` to end the process through reportError with `code` as exit status and `text` (the start
// of the error line, or the whole line with its line break) on standard error.
#define EXPECT_FATAL_ERROR(statement, code, text) \
  EXPECT_EXIT(                                    \
      {                                           \
        ::unsetenv("FNATLAS_NO_TERMINATE");       \
        statement;                                \
      },                                          \
      ::testing::ExitedWithCode(code), ::testing::HasSubstr(std::string(text)))
