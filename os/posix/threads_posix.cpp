// Threads kept from one call to the next: a scan of a small list takes about as long as starting
// and ending its threads would. Waking a sleeping thread costs about as much again (tens of
// microseconds on a virtual machine, most of it the caller's), so a thread that is done looks out
// for the next call for a moment before it sleeps: one word after another then wakes nobody.
// A thread that cannot be started leaves the work to those that are, and a run no thread has
// taken when the caller's own is done is called off, so a call never waits for a thread that is
// busy with another's.
#include "threads_posix.h"

#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <system_error>

namespace vb {
namespace {

// How long a thread looks out for the next call, and a caller for its helpers' end, before it
// sleeps: longer than the gap between the scans of one word after another.
constexpr std::chrono::microseconds kLookOut{300};

// A moment's wait in a loop that looks out for a change another thread makes.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Waits until `done()` or kLookOut has passed; returns done().
template <typename Done>
bool LookOutFor(Done done) {
  const auto until = std::chrono::steady_clock::now() + kLookOut;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return done();
    Pause();
  }
  return true;
}

// Takes `lock`'s mutex: the pool's threads hold it only for a few steps, and a thread that slept
// on it would cost a wake-up of its own.
void Lock(std::unique_lock<std::mutex>& lock) {
  for (int i = 0; i < 1000; ++i) {
    if (lock.try_lock()) return;
    Pause();
  }
  lock.lock();
}

}  // namespace

ThreadPool::ThreadPool() : owner_(getpid()) {}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadPool::Run(unsigned helpers, const std::function<void()>& work) {
  // A forked child holds the pool's state but none of its threads, and maybe a lock that one
  // of them held: it runs alone.
  if (helpers == 0 || getpid() != owner_) {
    work();
    return;
  }
  Call call;
  call.work = &work;
  call.waiting = helpers;
  unsigned wake = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    while (idle_ < helpers && threads_.size() < kMaxThreads) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
      ++idle_;
    }
    calls_.push_back(&call);
    waiting_ += helpers;
    // Those looking out take the runs of their own accord; the rest are woken.
    const unsigned looking = looking_;
    wake = std::min(asleep_, helpers > looking ? helpers - looking : 0);
  }
  for (unsigned i = 0; i < wake; ++i) wake_.notify_one();
  work();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (call.waiting > 0) {
      calls_.erase(std::find(calls_.begin(), calls_.end(), &call));
      waiting_ -= call.waiting;
      call.waiting = 0;
    }
  }
  // A helper touches its call no more once its count is down, unless the caller sleeps.
  if (LookOutFor([&call] { return call.running == 0; })) return;
  std::unique_lock<std::mutex> lock(mutex_);
  call.asleep = true;
  call.ended.wait(lock, [&call] { return call.running == 0; });
}

void ThreadPool::RunOne(std::unique_lock<std::mutex>& lock) {
  Call* call = calls_.front();
  if (--call->waiting == 0) calls_.pop_front();
  --waiting_;
  ++call->running;
  --idle_;
  lock.unlock();
  (*call->work)();
  Lock(lock);
  ++idle_;
  // Past its count the call may end at once, unless its caller sleeps: that one needs the lock.
  const bool asleep = call->asleep;
  if (--call->running == 0 && asleep) call->ended.notify_one();
}

bool ThreadPool::LookOut() {
  ++looking_;
  const bool came = LookOutFor([this] { return waiting_ > 0 || stopping_; });
  --looking_;
  return came;
}

void ThreadPool::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (!calls_.empty()) {
      RunOne(lock);
      continue;
    }
    lock.unlock();
    const bool came = LookOut();
    Lock(lock);
    if (came) continue;
    ++asleep_;
    wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
    --asleep_;
  }
}

}  // namespace vb
