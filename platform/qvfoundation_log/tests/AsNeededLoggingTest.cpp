#include <gtest/gtest.h>

#include "qvfoundation_log/tests/AsNeededLibrary.h"

namespace {

// This program links only the library that logs; its records never reach the program's standard output.
TEST(AsNeededLogging, RecordsOfALibraryLinkedAsNeededAreNotPrinted) {
  ::testing::internal::CaptureStdout();
  foundation::log::testing::logFromAsNeededLibrary();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
