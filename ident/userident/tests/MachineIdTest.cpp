#include "ident/userident/MachineId.h"

#include <thread>
#include <vector>

#include "ident/userident/tests/UserFolderFixture.h"

namespace userident {
namespace {

class MachineIdTest : public UserFolderFixture {};

// The process computes its id once; this is the only test in the program that calls getUserMachineId.
TEST_F(MachineIdTest, ComputedOncePerProcessAndShared) {
  constexpr const char* kStored = "0f1e2d3c-4b5a-4968-8776-655443322110";
  writeIdFile(std::string(kStored) + "\n");
  std::vector<const std::string*> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen) {
    threads.emplace_back([&slot] { slot = &getUserMachineId(); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::string* id : seen) {
    EXPECT_EQ(id, seen.front());
  }
  EXPECT_EQ(*seen.front(), kStored);

  writeIdFile("11111111-2222-4333-8444-555555555555\n");
  EXPECT_EQ(getUserMachineId(), kStored);
}

}  // namespace
}  // namespace userident
