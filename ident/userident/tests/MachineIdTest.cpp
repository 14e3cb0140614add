#include "ident/userident/MachineId.h"

#include <thread>
#include <vector>

#include "ident/userident/tests/UserFolderFixture.h"

namespace userident {
namespace {

class MachineIdTest : public UserFolderFixture {};

// The process computes its id once; this is the only test in the program that calls getUserMachineId.
TEST_F(MachineIdTest, ComputedOncePerProcessAndShared) {
  writeIdFile("stored-id\n");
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
  EXPECT_EQ(*seen.front(), "stored-id");

  writeIdFile("changed-id\n");
  EXPECT_EQ(getUserMachineId(), "stored-id");
}

}  // namespace
}  // namespace userident
