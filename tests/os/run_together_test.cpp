// Env::RunTogether: the caller's run and the helpers', one call at a time and several at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "env.h"

namespace vb::test {
namespace {

Env& env = Env::Default();

// The calling thread works too; every run that began has ended when the call returns, and no
// run begins after it; the items of a shared queue are done once each whatever runs.
TEST(RunTogether, WaitsForEveryRunThatBegan) {
  for (const unsigned helpers : {0u, 1u, 7u}) {
    SCOPED_TRACE(helpers);
    constexpr int kItems = 48;
    std::atomic<int> next{0}, began{0}, ended{0}, by_caller{0};
    std::vector<std::atomic<int>> done(kItems);
    const std::thread::id caller = std::this_thread::get_id();
    env.RunTogether(helpers, [&] {
      ++began;
      for (int i; (i = next++) < kItems;) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        ++done[i];
        if (std::this_thread::get_id() == caller) ++by_caller;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // still running at the end
      ++ended;
    });
    EXPECT_EQ(ended.load(), began.load());
    EXPECT_GE(began.load(), 1);
    EXPECT_LE(began.load(), static_cast<int>(helpers) + 1);
    if (helpers == 0) {
      EXPECT_EQ(by_caller.load(), kItems);
    }
    for (int i = 0; i < kItems; ++i) EXPECT_EQ(done[i].load(), 1) << "item " << i;
    const int after = began.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(began.load(), after) << "a run began after the call returned";
  }
}

// Calls from several threads at once, one after another on each, as the scans of several
// callers of the library: each call's items are done once, by its own runs only, and each call
// has ended all of its runs when it returns.
TEST(RunTogether, CallsOnSeveralThreadsAtOnceKeepToTheirOwnRuns) {
  constexpr int kCallers = 4, kCalls = 200, kItems = 16;
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&wrong] {
      for (int call = 0; call < kCalls; ++call) {
        std::atomic<int> next{0}, running{0}, done{0};
        env.RunTogether(7, [&] {
          ++running;
          for (int i; (i = next++) < kItems;) ++done;
          --running;
        });
        if (done.load() != kItems || running.load() != 0) ++wrong;
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong.load(), 0);
}

// While every thread a call could have is busy with another call's runs, the call is not held
// up: its caller's own run does the work, and the runs that found no thread are called off.
TEST(RunTogether, ACallDoesNotWaitForThreadsBusyWithAnothersRuns) {
  constexpr unsigned kHelpers = 16;
  std::atomic<bool> release{false};
  std::atomic<unsigned> began{0};
  std::thread busy([&] {
    env.RunTogether(kHelpers, [&] {
      ++began;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!release && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  });
  // The helpers that will begin have begun by then, or are left to the other call.
  for (int i = 0; i < 1000 && began < kHelpers + 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto start = std::chrono::steady_clock::now();
  std::atomic<int> done{0};
  env.RunTogether(7, [&] {
    for (int i = 0; i < 4; ++i) ++done;
  });
  const auto waited = std::chrono::steady_clock::now() - start;
  release = true;
  busy.join();
  EXPECT_GE(done.load(), 4);
  EXPECT_LT(waited, std::chrono::seconds(5)) << "the call waited for the other call's runs";
}

}  // namespace
}  // namespace vb::test
