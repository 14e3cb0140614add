#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <string>
#include <tuple>

#include "delivery/tests/ExceptionCases.h"
#include "delivery/tests/ExceptionThrower.h"

namespace delivery::testing {
namespace {

// What a caller in this program sees of the exception raised by row `index`; empty when caught as `Caught`.
template <class Caught>
std::string failureToCatch(std::size_t index) {
  try {
    raiseCase(index);
  } catch (const Caught&) {
    return {};
  } catch (const std::exception& error) {
    return std::string("caught only as std::exception: ") + error.what();
  } catch (...) {
    return "caught only by catch (...)";
  }
  return "nothing was thrown";
}

TEST(ExceptionIdentityTest, EachExceptionIsCaughtByTypeInAnotherLibrary) {
  std::size_t index = 0;
  std::apply(
      [&](const auto&... cases) {
        (
            [&](const auto& row) {
              using Caught = typename std::remove_cvref_t<decltype(row)>::Caught;
              SCOPED_TRACE(row.name);
              EXPECT_EQ(failureToCatch<Caught>(index++), "");
            }(cases),
            ...);
      },
      kExceptionCases);
}

}  // namespace
}  // namespace delivery::testing
