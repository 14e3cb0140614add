/*
 * Walks the case table, counting rows, and calls the raiser of the row whose number equals the
 * index.
 */
#include "delivery/tests/ExceptionThrower.h"

#include <tuple>

#include "delivery/tests/ExceptionCases.h"

namespace delivery::testing {

void raiseCase(std::size_t index) {
  std::size_t row = 0;
  // The comma fold runs left to right, so row 0 is the first table entry. An index past the end
  // calls nothing and returns normally.
  std::apply([&](const auto&... cases) { ((row++ == index ? cases.raise() : void()), ...); }, kExceptionCases);
}

}  // namespace delivery::testing
