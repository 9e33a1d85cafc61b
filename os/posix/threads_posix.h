// The runs of Env::RunTogether on POSIX hosts: a few threads of the Env's own, kept from one call
// to the next. POSIX-only code.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vb {

// Threads started as calls first need them, at most kMaxThreads, that look out for the next call
// for a moment once they are done with one, and then sleep until one comes. It lives as long as
// its Env; its end stops and joins them.
class ThreadPool {
 public:
  static constexpr unsigned kMaxThreads = 16;

  ThreadPool();
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Env::RunTogether (env.h tells the contract).
  void Run(unsigned helpers, const std::function<void()>& work);

 private:
  // One call: its runs that no thread has taken yet, and those that are running.
  struct Call {
    const std::function<void()>* work = nullptr;
    unsigned waiting = 0;
    std::atomic<unsigned> running{0};
    bool asleep = false;  // its caller waits on `ended`
    std::condition_variable ended;
  };

  void Serve();
  // Takes a waiting run and does it; mutex_ is held on entry and on return.
  void RunOne(std::unique_lock<std::mutex>& lock);
  // Waits, without the lock, until a run is waiting or the pool stops; false when none came in
  // the moment that a thread looks out for one.
  bool LookOut();

  const pid_t owner_;  // the process that started the threads: a forked child has none of them
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Call*> calls_;  // those with runs waiting, in the order they came
  std::vector<std::thread> threads_;
  unsigned idle_ = 0;                 // threads not in a run
  unsigned asleep_ = 0;               // of them, those waiting on wake_
  std::atomic<unsigned> waiting_{0};  // the runs of calls_, for the threads that look out
  std::atomic<unsigned> looking_{0};  // threads looking out
  std::atomic<bool> stopping_{false};
};

}  // namespace vb
