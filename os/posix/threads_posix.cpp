// Threads of its own for every call: starting a few costs little here. A thread that cannot be
// started leaves the work to those that did.
#include "threads_posix.h"

#include <system_error>
#include <thread>
#include <vector>

namespace vb {

void RunOnThreads(unsigned helpers, const std::function<void()>& work) {
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(std::cref(work));
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace vb
