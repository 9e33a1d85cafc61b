// An Env whose files spoil the one read that covers a given byte, while every other read goes
// through, as a bad spot of a disk: the read fails, comes short of the byte, or throws
// std::bad_alloc, as a backend that found no room for the call. Safe for several readers. One
// read can be held back until another one has been made (or two seconds have passed, for a scan
// on one thread), to fix the order in which the threads meet the parts of a scan.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "env.h"
#include "env_wrapper.h"

namespace vb::test {

class SpoiledReadEnv : public EnvWrapper {
 public:
  enum class Spoil { kFail, kShort, kThrow };

  // `at` < 0 spoils no read.
  SpoiledReadEnv(int64_t at, Spoil spoil, Env& base = Env::Default())
      : EnvWrapper(base), at_(at), spoil_(spoil) {}
  // The read at byte `read_at` waits until the read at byte `until_read_at` has been made.
  void Hold(int64_t read_at, int64_t until_read_at) {
    hold_at_ = read_at;
    release_at_ = until_read_at;
  }
  // How many reads were spoiled, so that a test knows its fault was met.
  int spoiled() const { return spoiled_.load(); }

 protected:
  std::unique_ptr<File> WrapFile(const std::string& /*path*/, std::unique_ptr<File> file) override {
    return std::make_unique<SpoiledFile>(*this, std::move(file));
  }

 private:
  class SpoiledFile : public FileWrapper {
   public:
    SpoiledFile(SpoiledReadEnv& env, std::unique_ptr<File> file)
        : FileWrapper(std::move(file)), env_(env) {}
    Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
      if (offset == env_.hold_at_) {
        std::unique_lock<std::mutex> lock(env_.mutex_);
        env_.released_.wait_for(lock, std::chrono::seconds(2), [this] { return env_.release_; });
      }
      const Status status = Read(offset, buf, n, got);
      if (offset == env_.release_at_) {
        std::lock_guard<std::mutex> lock(env_.mutex_);
        env_.release_ = true;
        env_.released_.notify_all();
      }
      return status;
    }

   private:
    Status Read(int64_t offset, void* buf, size_t n, size_t* got) {
      if (env_.at_ >= 0 && offset <= env_.at_ && offset + static_cast<int64_t>(n) > env_.at_) {
        env_.spoiled_.fetch_add(1);
        switch (env_.spoil_) {
          case Spoil::kFail:
            *got = 0;
            return Status(code::kAccessDenied);
          case Spoil::kShort:
            n = static_cast<size_t>(env_.at_ - offset);
            break;
          case Spoil::kThrow:
            throw std::bad_alloc();
        }
      }
      return FileWrapper::ReadAt(offset, buf, n, got);
    }

    SpoiledReadEnv& env_;
  };

  const int64_t at_;
  const Spoil spoil_;
  int64_t hold_at_ = -1, release_at_ = -1;
  std::atomic<int> spoiled_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

}  // namespace vb::test
