#include "calltrace/tracer_factory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qk::tracer {
namespace {

constexpr int kThreads = 8;
constexpr int kNamesPerThread = 50;

std::string ownName(int thread, int index) {
  return "qk::trace::all::t" + std::to_string(thread) + "::n" + std::to_string(index);
}

std::string sharedName(int index) { return "qk::trace::all::shared::n" + std::to_string(index); }

// Every thread creates and registers its own tracers and the same shared ones, through each of the three calls
// that lock; the factory then holds each tracer once, under its ancestors, and every registration.
TEST(TracerFactoryThreadsTest, CreatesAndRegistersTracersFromSeveralThreads) {
  std::ostringstream out;
  tracer_factory factory(out);
  std::vector<std::vector<tracer*>> sharedSeen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&factory, &sharedSeen, t] {
      const std::string component = "component" + std::to_string(t);
      for (int i = 0; i < kNamesPerThread; ++i) {
        factory.createTracer(ownName(t, i));
        factory.registerTracer(ownName(t, i), component);
        factory.registerTracer(sharedName(i), "shared");
        sharedSeen[t].push_back(factory.createAndRegisterTracer(sharedName(i), component));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  // qk, qk::trace, qk::trace::all, qk::trace::all::shared and the t<n> folders, then the leaves.
  const std::size_t expected = 4 + kThreads + kNamesPerThread * (kThreads + 1);
  EXPECT_EQ(factory.getTracerMap().size(), expected);
  std::set<std::string> shared;
  for (int i = 0; i < kNamesPerThread; ++i) {
    const tracer* created = factory.lookup(sharedName(i));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parent(), factory.lookup("qk::trace::all::shared"));
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(sharedSeen[t][i], created) << "thread " << t;
    shared.insert(sharedName(i));
  }
  EXPECT_EQ(factory.getComponentWiseTracers("shared"), shared);
  for (int t = 0; t < kThreads; ++t) {
    std::set<std::string> registered = shared;
    for (int i = 0; i < kNamesPerThread; ++i) {
      EXPECT_NE(factory.lookup(ownName(t, i)), nullptr);
      registered.insert(ownName(t, i));
    }
    EXPECT_EQ(factory.getComponentWiseTracers("component" + std::to_string(t)), registered);
  }
}

}  // namespace
}  // namespace qk::tracer
